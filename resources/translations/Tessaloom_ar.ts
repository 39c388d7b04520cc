<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>MCsMainWindow</name>
    <message>
        <source>Vasko Tallowick</source>
        <translation>Vasko Tallowick</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>المجموعات</translation>
    </message>
    <message>
        <source>Task: </source>
        <translation>المهمة: </translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>تصفية:</translation>
    </message>
    <message>
        <source>Tasks: 0</source>
        <translation>المهام: 0</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>سجل النشاط:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>Next Run</source>
        <translation>التشغيل التالي</translation>
    </message>
    <message>
        <source>Last Run Status</source>
        <translation>حالة آخر تشغيل</translation>
    </message>
    <message>
        <source>Note: To run the program, stay signed in to your account and make sure your computer is set not to lock automatically.</source>
        <translation>ملاحظة: لتشغيل البرنامج، ابقَ مسجّلاً الدخول إلى حسابك وتأكد من ضبط الكمبيوتر بحيث لا يُقفل تلقائيًا.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Manages the scheduled tasks of one task type.</source>
        <translation>يدير المهام المجدولة لنوع واحد من المهام.</translation>
    </message>
    <message>
        <source>task type</source>
        <translation>نوع المهمة</translation>
    </message>
    <message>
        <source>language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Program display name</source>
        <translation>اسم عرض البرنامج</translation>
    </message>
    <message>
        <source>Program executable path</source>
        <translation>مسار الملف التنفيذي للبرنامج</translation>
    </message>
    <message>
        <source>Program parameter json path</source>
        <translation>مسار ملف JSON لمعلمات البرنامج</translation>
    </message>
    <message>
        <source>program name</source>
        <translation>اسم البرنامج</translation>
    </message>
    <message>
        <source>program path</source>
        <translation>مسار البرنامج</translation>
    </message>
    <message>
        <source>Missing required arguments: %1</source>
        <translation>وسائط مطلوبة مفقودة: %1</translation>
    </message>
    <message>
        <source>task type error!</source>
        <translation>خطأ في نوع المهمة!</translation>
    </message>
    <message>
        <source>Program parameter JSON file not found!</source>
        <translation>لم يتم العثور على ملف JSON لمعلمات البرنامج!</translation>
    </message>
    <message>
        <source>Failed to open program parameter JSON file!</source>
        <translation>تعذر فتح ملف JSON لمعلمات البرنامج!</translation>
    </message>
    <message>
        <source>Program parameter JSON file is empty!</source>
        <translation>ملف JSON لمعلمات البرنامج فارغ!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Program parameter JSON file is too large!</source>
        <translation>ملف JSON لمعلمات البرنامج كبير جدًا!</translation>
    </message>
    <message>
        <source>it is not valid JSON (%1)</source>
        <translation>ليس JSON صالحًا (%1)</translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation>ليس كائن JSON</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>قيمة &quot;%1&quot; ليست نصًا ولا رقمًا ولا true أو false</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>القيمة الافتراضية لـ &quot;%1&quot; ليست نصًا ولا رقمًا ولا true أو false</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot; are not a list of texts</source>
        <translation>خيارات &quot;%1&quot; ليست قائمة نصوص</translation>
    </message>
    <message>
        <source>The program parameter file is not used, so the task dialogs offer the task type&apos;s own defaults: %1</source>
        <translation>لا يُستخدم ملف معلمات البرنامج، لذا تعرض مربعات حوار المهام القيم الافتراضية لنوع المهمة نفسه: %1</translation>
    </message>
    <message>
        <source>Program parameters</source>
        <translation>معلمات البرنامج</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot;</source>
        <translation>القيمة الافتراضية لـ &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot;</source>
        <translation>خيارات &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The task dialogs use only part of the program parameter file.

Used: %1

Not used: %2</source>
        <translation>تستخدم مربعات حوار المهام جزءًا فقط من ملف معلمات البرنامج.

المستخدَم: %1

غير المستخدَم: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>All Types</source>
        <translation>كل الأنواع</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsDynamicFormWidget</name>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ معلمات البرنامج</translation>
    </message>
    <message>
        <source>Audio Source</source>
        <translation>مصدر الصوت</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>معدل بت الصوت</translation>
    </message>
    <message>
        <source>Audio Sample Rate</source>
        <translation>معدل عينات الصوت</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>القنوات</translation>
    </message>
    <message>
        <source>Enable VBR if supported</source>
        <translation>تفعيل VBR إن كان مدعومًا</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>تنسيق الإخراج</translation>
    </message>
    <message>
        <source>Screen Index</source>
        <translation>رقم الشاشة</translation>
    </message>
    <message>
        <source>Capture Audio</source>
        <translation>التقاط الصوت</translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation>جودة الفيديو</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>معدل الإطارات (FPS)</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsMainWindow</name>
    <message>
        <source>Vasko Task Scheduler</source>
        <translation>Vasko Task Scheduler</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>Enable All Tasks</source>
        <translation>تفعيل كل المهام</translation>
    </message>
    <message>
        <source>Disable All Tasks</source>
        <translation>تعطيل كل المهام</translation>
    </message>
    <message>
        <source>Trigger All Tasks</source>
        <translation>تشغيل كل المهام الآن</translation>
    </message>
    <message>
        <source>Delete All Tasks</source>
        <translation>حذف كل المهام</translation>
    </message>
    <message>
        <source>Connecting to scheduler service...</source>
        <translation>جارٍ الاتصال بخدمة الجدولة...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>جارٍ الاتصال</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting to scheduler service...</source>
        <translation>انقطع الاتصال. جارٍ إعادة الاتصال بخدمة الجدولة...</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>انقطع الاتصال</translation>
    </message>
    <message>
        <source>Connecting to scheduler service (attempt %1 of %2)...</source>
        <translation>جارٍ الاتصال بخدمة الجدولة (المحاولة %1 من %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to the scheduler service because multiple manager instances are running. Please close the other scheduler managers first.</source>
        <translation>يتعذر الاتصال بخدمة الجدولة لأن عدة نسخ من المدير قيد التشغيل. يرجى إغلاق مديري الجدولة الآخرين أولًا.</translation>
    </message>
    <message>
        <source>connected to deamon failed! (attempt %1 of %2) reason = </source>
        <translation>فشل الاتصال بالخدمة! (المحاولة %1 من %2) السبب = </translation>
    </message>
    <message>
        <source>[WARN] Initial connection failed, attempting to start service...</source>
        <translation>[WARN] فشل الاتصال الأولي، جارٍ محاولة بدء الخدمة...</translation>
    </message>
    <message>
        <source>Scheduler service is installed but failed to start.

Please check system logs or reinstall the service.</source>
        <translation>خدمة الجدولة مثبتة لكنها فشلت في البدء.

يرجى مراجعة سجلات النظام أو إعادة تثبيت الخدمة.</translation>
    </message>
    <message>
        <source>Scheduler service is not installed.

Please reinstall the service and restart the application.</source>
        <translation>خدمة الجدولة غير مثبتة.

يرجى إعادة تثبيت الخدمة ثم إعادة تشغيل التطبيق.</translation>
    </message>
    <message>
        <source>Waiting for service to start...</source>
        <translation>في انتظار بدء الخدمة...</translation>
    </message>
    <message>
        <source>Reconnecting to scheduler service (attempt %1 of %2)...</source>
        <translation>جارٍ إعادة الاتصال بخدمة الجدولة (المحاولة %1 من %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to scheduler service after multiple attempts.

Please ensure the service is running correctly and try again.</source>
        <translation>تعذر الاتصال بخدمة الجدولة بعد عدة محاولات.

يرجى التأكد من أن الخدمة تعمل بشكل صحيح ثم المحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>Service Error</source>
        <translation>خطأ في الخدمة</translation>
    </message>
    <message>
        <source>The scheduler service is not running and cannot be started: no service manager is available for this user.
%1

Start the scheduler service (%2) and press Retry, or close the application.</source>
        <translation>خدمة الجدولة لا تعمل ولا يمكن بدؤها: لا يتوفر مدير خدمات لهذا المستخدم.
%1

ابدأ خدمة الجدولة (%2) ثم اضغط إعادة المحاولة، أو أغلق التطبيق.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>[WARN] Connection lost, attempting to reconnect...</source>
        <translation>[WARN] انقطع الاتصال، جارٍ محاولة إعادة الاتصال...</translation>
    </message>
    <message>
        <source>[INFO] Reconnection attempt %1 of %2...</source>
        <translation>[INFO] محاولة إعادة الاتصال %1 من %2...</translation>
    </message>
    <message>
        <source>Reconnecting (%1/%2)...</source>
        <translation>جارٍ إعادة الاتصال (%1/%2)...</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting...
Attempt %1 of %2</source>
        <translation>انقطع الاتصال. جارٍ إعادة الاتصال...
المحاولة %1 من %2</translation>
    </message>
    <message>
        <source>Connection to scheduler service was lost and could not be restored.

The application will now close.</source>
        <translation>انقطع الاتصال بخدمة الجدولة وتعذرت استعادته.

سيتم إغلاق التطبيق الآن.</translation>
    </message>
    <message>
        <source>Not scheduled</source>
        <translation>غير مجدولة</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>متأخرة</translation>
    </message>
    <message>
        <source>%1s left</source>
        <translation>متبقٍ %1ث</translation>
    </message>
    <message>
        <source>%1m %2s left</source>
        <translation>متبقٍ %1د %2ث</translation>
    </message>
    <message>
        <source>%1h %2m left</source>
        <translation>متبقٍ %1س %2د</translation>
    </message>
    <message>
        <source>%1d %2h left</source>
        <translation>متبقٍ %1ي %2س</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>نجاح</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>فشل</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>انتهت المهلة</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>قيد التشغيل</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>قيد الانتظار</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>معطّلة</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>مفعّلة</translation>
    </message>
    <message>
        <source>Tasks: %1</source>
        <translation>المهام: %1</translation>
    </message>
    <message>
        <source> (in %1)</source>
        <translation> (في %1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>لا يوجد تحديد</translation>
    </message>
    <message>
        <source>Please select a task to edit.</source>
        <translation>يرجى تحديد مهمة لتعديلها.</translation>
    </message>
    <message>
        <source>Please select a task to delete.</source>
        <translation>يرجى تحديد مهمة لحذفها.</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>تأكيد الحذف</translation>
    </message>
    <message>
        <source>Are you sure you want to delete task &apos;%1&apos;?</source>
        <translation>هل تريد بالتأكيد حذف المهمة &apos;%1&apos;؟</translation>
    </message>
    <message>
        <source>Delete Error</source>
        <translation>خطأ في الحذف</translation>
    </message>
    <message>
        <source>Failed to delete task.</source>
        <translation>تعذر حذف المهمة.</translation>
    </message>
    <message>
        <source>Please select a task to trigger.</source>
        <translation>يرجى تحديد مهمة لتشغيلها.</translation>
    </message>
    <message>
        <source>Trigger Error</source>
        <translation>خطأ في التشغيل</translation>
    </message>
    <message>
        <source>Failed to trigger task.</source>
        <translation>تعذر تشغيل المهمة.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; is queued: it runs when the running task of its type has ended.</source>
        <translation>المهمة &apos;%1&apos; في قائمة الانتظار: ستُشغَّل عند انتهاء المهمة الجارية من النوع نفسه.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; started.</source>
        <translation>بدأت المهمة &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Toggle Error</source>
        <translation>خطأ في التبديل</translation>
    </message>
    <message>
        <source>Failed to toggle task status.</source>
        <translation>تعذر تبديل حالة المهمة.</translation>
    </message>
    <message>
        <source>Task Runs</source>
        <translation>عمليات تشغيل المهمة</translation>
    </message>
    <message>
        <source>Task runs view not yet implemented.</source>
        <translation>عرض عمليات تشغيل المهام غير متاح بعد.</translation>
    </message>
    <message>
        <source>Task Logs</source>
        <translation>سجلات المهمة</translation>
    </message>
    <message>
        <source>Task logs view not yet implemented.</source>
        <translation>عرض سجلات المهام غير متاح بعد.</translation>
    </message>
    <message>
        <source>Export Logs</source>
        <translation>تصدير السجلات</translation>
    </message>
    <message>
        <source>Log export not yet implemented.</source>
        <translation>تصدير السجلات غير متاح بعد.</translation>
    </message>
    <message>
        <source>Please select a group to edit.</source>
        <translation>يرجى تحديد مجموعة لتعديلها.</translation>
    </message>
    <message>
        <source>Cannot Edit</source>
        <translation>يتعذر التعديل</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be edited.</source>
        <translation>لا يمكن تعديل مجموعة &apos;بدون مجموعة&apos;.</translation>
    </message>
    <message>
        <source>Please select a group to delete.</source>
        <translation>يرجى تحديد مجموعة لحذفها.</translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation>يتعذر الحذف</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be deleted.</source>
        <translation>لا يمكن حذف مجموعة &apos;بدون مجموعة&apos;.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete group &apos;%1&apos;?
Tasks in this group will be moved to &apos;Ungrouped&apos;.</source>
        <translation>هل تريد بالتأكيد حذف المجموعة &apos;%1&apos;؟
سيتم نقل المهام في هذه المجموعة إلى &apos;بدون مجموعة&apos;.</translation>
    </message>
    <message>
        <source>Failed to delete group.</source>
        <translation>تعذر حذف المجموعة.</translation>
    </message>
    <message>
        <source>Select Type</source>
        <translation>تحديد النوع</translation>
    </message>
    <message>
        <source>Please select a specific task type from the filter before creating a group.</source>
        <translation>يرجى تحديد نوع مهمة معين من عامل التصفية قبل إنشاء مجموعة.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Failed to enable all tasks in group.</source>
        <translation>تعذر تفعيل كل المهام في المجموعة.</translation>
    </message>
    <message>
        <source>Failed to disable all tasks in group.</source>
        <translation>تعذر تعطيل كل المهام في المجموعة.</translation>
    </message>
    <message>
        <source>Failed to trigger all tasks in group.</source>
        <translation>تعذر تشغيل كل المهام في المجموعة.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all tasks in this group?</source>
        <translation>هل تريد بالتأكيد حذف كل المهام في هذه المجموعة؟</translation>
    </message>
    <message>
        <source>Failed to delete all tasks in group.</source>
        <translation>تعذر حذف كل المهام في المجموعة.</translation>
    </message>
    <message>
        <source>Failed to move task to group &apos;%1&apos;.</source>
        <translation>تعذر نقل المهمة إلى المجموعة &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Failed to move task to group.</source>
        <translation>تعذر نقل المهمة إلى المجموعة.</translation>
    </message>
    <message>
        <source>No Tasks Found</source>
        <translation>لم يتم العثور على مهام</translation>
    </message>
    <message>
        <source>No scheduled tasks were found.

Would you like to create one now?</source>
        <translation>لم يتم العثور على أي مهام مجدولة.

هل تريد إنشاء مهمة الآن؟</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; created</source>
        <translation>تم إنشاء المهمة &apos;%1&apos;</translation>
    </message>
    <message>
        <source> (schedule: %1)</source>
        <translation> (الجدول: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; updated</source>
        <translation>تم تحديث المهمة &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; deleted</source>
        <translation>تم حذف المهمة &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; enabled</source>
        <translation>تم تفعيل المهمة &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; disabled</source>
        <translation>تم تعطيل المهمة &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution started</source>
        <translation>بدأ تنفيذ المهمة &apos;%1&apos;</translation>
    </message>
    <message>
        <source> (run: %1)</source>
        <translation> (التشغيل: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; completed successfully</source>
        <translation>اكتملت المهمة &apos;%1&apos; بنجاح</translation>
    </message>
    <message>
        <source> (exit: %1)</source>
        <translation> (رمز الخروج: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution failed</source>
        <translation>فشل تنفيذ المهمة &apos;%1&apos;</translation>
    </message>
    <message>
        <source> - %1</source>
        <translation> - %1</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution timed out</source>
        <translation>انتهت مهلة تنفيذ المهمة &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution cancelled</source>
        <translation>تم إلغاء تنفيذ المهمة &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: completed successfully</source>
        <translation>تقرير متأخر عن المهمة &apos;%1&apos;: اكتملت بنجاح</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution failed</source>
        <translation>تقرير متأخر عن المهمة &apos;%1&apos;: فشل التنفيذ</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution timed out</source>
        <translation>تقرير متأخر عن المهمة &apos;%1&apos;: انتهت مهلة التنفيذ</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution cancelled</source>
        <translation>تقرير متأخر عن المهمة &apos;%1&apos;: تم إلغاء التنفيذ</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: %2</source>
        <translation>تقرير متأخر عن المهمة &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; created</source>
        <translation>تم إنشاء المجموعة &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; updated</source>
        <translation>تم تحديث المجموعة &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; deleted</source>
        <translation>تم حذف المجموعة &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 on &apos;%2&apos;</source>
        <translation>%1 على &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>Cannot refresh audit log because not connected to the service.</source>
        <translation>يتعذر تحديث سجل التدقيق لعدم الاتصال بالخدمة.</translation>
    </message>
    <message>
        <source>Specified Time</source>
        <translation>وقت محدد</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>كل يوم</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>كل أسبوع</translation>
    </message>
    <message>
        <source>Monitor App</source>
        <translation>مراقبة تطبيق</translation>
    </message>
    <message>
        <source>Monitor Folder</source>
        <translation>مراقبة مجلد</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>بدون مجموعة</translation>
    </message>
    <message numerus="yes">
        <source>Failed to move %n task(s) to group &apos;%1&apos;.</source>
        <translation>
            <numerusform>تعذر نقل أي مهمة إلى المجموعة &apos;%1&apos;.</numerusform>
            <numerusform>تعذر نقل مهمة واحدة إلى المجموعة &apos;%1&apos;.</numerusform>
            <numerusform>تعذر نقل مهمتين إلى المجموعة &apos;%1&apos;.</numerusform>
            <numerusform>تعذر نقل %n مهام إلى المجموعة &apos;%1&apos;.</numerusform>
            <numerusform>تعذر نقل %n مهمة إلى المجموعة &apos;%1&apos;.</numerusform>
            <numerusform>تعذر نقل %n مهمة إلى المجموعة &apos;%1&apos;.</numerusform>
        </translation>
    </message>
    <message>
        <source>the service is busy with a database backup or restore</source>
        <translation>الخدمة مشغولة بنسخ قاعدة البيانات احتياطيًا أو استعادتها</translation>
    </message>
    <message>
        <source>the service did not answer in time</source>
        <translation>لم تستجب الخدمة في الوقت المناسب</translation>
    </message>
    <message>
        <source>Task list not refreshed: %1</source>
        <translation>لم تُحدَّث قائمة المهام: %1</translation>
    </message>
    <message>
        <source>Group list not refreshed: %1</source>
        <translation>لم تُحدَّث قائمة المجموعات: %1</translation>
    </message>
    <message>
        <source>Activity log not refreshed: %1</source>
        <translation>لم يُحدَّث سجل النشاط: %1</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskDialog</name>
    <message>
        <source>Create Task</source>
        <translation>إنشاء مهمة</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>تعديل المهمة</translation>
    </message>
    <message>
        <source>Task Status : </source>
        <translation>حالة المهمة: </translation>
    </message>
    <message>
        <source>ON</source>
        <translation>مفعّلة</translation>
    </message>
    <message>
        <source>📋 Basic Information</source>
        <translation>📋 المعلومات الأساسية</translation>
    </message>
    <message>
        <source>Task Name (*):</source>
        <translation>اسم المهمة (*):</translation>
    </message>
    <message>
        <source>Program Name (*):</source>
        <translation>اسم البرنامج (*):</translation>
    </message>
    <message>
        <source>Target Program (*):</source>
        <translation>البرنامج المستهدف (*):</translation>
    </message>
    <message>
        <source>Task Type (*):</source>
        <translation>نوع المهمة (*):</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>المجموعة:</translation>
    </message>
    <message>
        <source>💾 Output Settings</source>
        <translation>💾 إعدادات الإخراج</translation>
    </message>
    <message>
        <source>Use Default Output</source>
        <translation>استخدام الإخراج الافتراضي</translation>
    </message>
    <message>
        <source>Custom Output</source>
        <translation>إخراج مخصص</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>استعراض...</translation>
    </message>
    <message>
        <source>Custom Folder:</source>
        <translation>مجلد مخصص:</translation>
    </message>
    <message>
        <source>File Name Pattern:</source>
        <translation>نمط اسم الملف:</translation>
    </message>
    <message>
        <source>🚀 Action Before Auto Start</source>
        <translation>🚀 إجراء قبل البدء التلقائي</translation>
    </message>
    <message>
        <source>Run Program:</source>
        <translation>تشغيل برنامج:</translation>
    </message>
    <message>
        <source>e.g., </source>
        <translation>مثال: </translation>
    </message>
    <message>
        <source>Open URL:</source>
        <translation>فتح عنوان URL:</translation>
    </message>
    <message>
        <source>After completing the above steps, wait for a while for the data or page to load completely :</source>
        <translation>بعد إكمال الخطوات أعلاه، انتظر قليلًا حتى يكتمل تحميل البيانات أو الصفحة:</translation>
    </message>
    <message>
        <source>Wait for :</source>
        <translation>الانتظار:</translation>
    </message>
    <message>
        <source>⏰ Start Target Program On</source>
        <translation>⏰ بدء البرنامج المستهدف</translation>
    </message>
    <message>
        <source>📅 Specified Time</source>
        <translation>📅 وقت محدد</translation>
    </message>
    <message>
        <source>🔁 Every Day</source>
        <translation>🔁 كل يوم</translation>
    </message>
    <message>
        <source>📆 Every Week</source>
        <translation>📆 كل أسبوع</translation>
    </message>
    <message>
        <source>🖥️ Monitor App</source>
        <translation>🖥️ مراقبة تطبيق</translation>
    </message>
    <message>
        <source>📁 Monitor Folder</source>
        <translation>📁 مراقبة مجلد</translation>
    </message>
    <message>
        <source>Specified Date/Time(*):</source>
        <translation>التاريخ/الوقت المحدد (*):</translation>
    </message>
    <message>
        <source>Daily Time (HH:MM:SS) *:</source>
        <translation>الوقت اليومي (HH:MM:SS) *:</translation>
    </message>
    <message>
        <source>Select Days (*):</source>
        <translation>تحديد الأيام (*):</translation>
    </message>
    <message>
        <source>Weekly Time (HH:MM:SS) *:</source>
        <translation>الوقت الأسبوعي (HH:MM:SS) *:</translation>
    </message>
    <message>
        <source>Monitor Program (*):</source>
        <translation>البرنامج المراد مراقبته (*):</translation>
    </message>
    <message>
        <source>Monitor Folder (*):</source>
        <translation>المجلد المراد مراقبته (*):</translation>
    </message>
    <message>
        <source>e.g., .mp4,.avi,.mkv</source>
        <translation>مثال: .mp4,.avi,.mkv</translation>
    </message>
    <message>
        <source>File Extensions (*):</source>
        <translation>امتدادات الملفات (*):</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop Condition</source>
        <translation>⏹️ شرط الإيقاف التلقائي</translation>
    </message>
    <message>
        <source>🚫 None</source>
        <translation>🚫 لا شيء</translation>
    </message>
    <message>
        <source>⏱️ By Duration</source>
        <translation>⏱️ حسب المدة</translation>
    </message>
    <message>
        <source>💾 By File Size</source>
        <translation>💾 حسب حجم الملف</translation>
    </message>
    <message>
        <source>🕐 At Time</source>
        <translation>🕐 في وقت محدد</translation>
    </message>
    <message>
        <source>Duration (*):</source>
        <translation>المدة (*):</translation>
    </message>
    <message>
        <source>Task File(s) Size (*):</source>
        <translation>حجم ملفات المهمة (*):</translation>
    </message>
    <message>
        <source>Stop At Time (*):</source>
        <translation>وقت الإيقاف (*):</translation>
    </message>
    <message>
        <source>🏁 Action After Auto Stop</source>
        <translation>🏁 إجراء بعد الإيقاف التلقائي</translation>
    </message>
    <message>
        <source>❌ Close Program</source>
        <translation>❌ إغلاق البرنامج</translation>
    </message>
    <message>
        <source>🔌 Shutdown Computer</source>
        <translation>🔌 إيقاف تشغيل الكمبيوتر</translation>
    </message>
    <message>
        <source>🖥️ Display Mode</source>
        <translation>🖥️ وضع العرض</translation>
    </message>
    <message>
        <source>👁️ Show</source>
        <translation>👁️ إظهار</translation>
    </message>
    <message>
        <source>🔽 Minimize</source>
        <translation>🔽 تصغير</translation>
    </message>
    <message>
        <source>🙈 Hide</source>
        <translation>🙈 إخفاء</translation>
    </message>
    <message>
        <source>Test Task</source>
        <translation>مهمة تجريبية</translation>
    </message>
    <message>
        <source>Ostrel</source>
        <translation>Ostrel</translation>
    </message>
    <message>
        <source>Purlwave</source>
        <translation>Purlwave</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>مخصص</translation>
    </message>
    <message>
        <source>Available format variables:

[YYYY-MM-DD] - Date (e.g., 2024-03-15)
[hh-mm-ss] - Time (e.g., 14-30-45)
[TaskName] - Task name
[Counter] - Auto-incrementing counter

A file name without [Counter] gets a four-digit number at its end.

Example: [YYYY-MM-DD][hh-mm-ss]_[TaskName]
Result: [2024-03-15][14-30-45]_MyTask_0000.mp3</source>
        <translation>متغيرات التنسيق المتاحة:

[YYYY-MM-DD] - التاريخ (مثال: 2024-03-15)
[hh-mm-ss] - الوقت (مثال: 14-30-45)
[TaskName] - اسم المهمة
[Counter] - عداد متزايد تلقائيًا

يُضاف رقم من أربعة أرقام إلى نهاية كل اسم ملف لا يحتوي على [Counter].

مثال: [YYYY-MM-DD][hh-mm-ss]_[TaskName]
النتيجة: [2024-03-15][14-30-45]_MyTask_0000.mp3</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>بدون مجموعة</translation>
    </message>
    <message>
        <source>📋 Basic Info</source>
        <translation>📋 معلومات أساسية</translation>
    </message>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ معلمات البرنامج</translation>
    </message>
    <message>
        <source>💾 Output</source>
        <translation>💾 الإخراج</translation>
    </message>
    <message>
        <source>🚀 Before Start</source>
        <translation>🚀 قبل البدء</translation>
    </message>
    <message>
        <source>⏰ Start Target Program</source>
        <translation>⏰ بدء البرنامج</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop</source>
        <translation>⏹️ الإيقاف التلقائي</translation>
    </message>
    <message>
        <source>🏁 After Stop</source>
        <translation>🏁 بعد الإيقاف</translation>
    </message>
    <message>
        <source>🖥️ Display</source>
        <translation>🖥️ العرض</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>معطّلة</translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation>تحديد البرنامج</translation>
    </message>
    <message>
        <source>Select Program to Monitor</source>
        <translation>تحديد البرنامج المراد مراقبته</translation>
    </message>
    <message>
        <source>Select Folder to Monitor</source>
        <translation>تحديد المجلد المراد مراقبته</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>تحديد مجلد الإخراج</translation>
    </message>
    <message>
        <source>File Name Pattern Help</source>
        <translation>مساعدة نمط اسم الملف</translation>
    </message>
    <message>
        <source>Critical Error!</source>
        <translation>خطأ فادح!</translation>
    </message>
    <message>
        <source>Task type mismatch!</source>
        <translation>عدم تطابق نوع المهمة!</translation>
    </message>
    <message>
        <source>Task type not accepted!</source>
        <translation>نوع المهمة غير مقبول!</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>خطأ في التحقق</translation>
    </message>
    <message>
        <source>Task name is required.</source>
        <translation>اسم المهمة مطلوب.</translation>
    </message>
    <message>
        <source>Program name is required.</source>
        <translation>اسم البرنامج مطلوب.</translation>
    </message>
    <message>
        <source>Target program is required.</source>
        <translation>البرنامج المستهدف مطلوب.</translation>
    </message>
    <message>
        <source>Task type is required.</source>
        <translation>نوع المهمة مطلوب.</translation>
    </message>
    <message>
        <source>Specified date/time must be in the future.</source>
        <translation>يجب أن يكون التاريخ/الوقت المحدد في المستقبل.</translation>
    </message>
    <message>
        <source>At least one weekday must be selected for EveryWeek mode.</source>
        <translation>يجب تحديد يوم واحد على الأقل من أيام الأسبوع لوضع كل أسبوع.</translation>
    </message>
    <message>
        <source>Monitor program is required for monitorApp mode.</source>
        <translation>البرنامج المراد مراقبته مطلوب لوضع مراقبة تطبيق.</translation>
    </message>
    <message>
        <source>Monitor folder path is required for monitorFolder mode.</source>
        <translation>مسار المجلد المراد مراقبته مطلوب لوضع مراقبة مجلد.</translation>
    </message>
    <message>
        <source>File extensions are required for monitorFolder mode.</source>
        <translation>امتدادات الملفات مطلوبة لوضع مراقبة مجلد.</translation>
    </message>
    <message>
        <source>Stop time must be in the future.</source>
        <translation>يجب أن يكون وقت الإيقاف في المستقبل.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>خطأ في الاتصال</translation>
    </message>
    <message>
        <source>Not connected to daemon. Please connect first.</source>
        <translation>غير متصل بالخدمة. يرجى الاتصال أولًا.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>نجاح</translation>
    </message>
    <message>
        <source>Task created successfully.</source>
        <translation>تم إنشاء المهمة بنجاح.</translation>
    </message>
    <message>
        <source>Task updated successfully.</source>
        <translation>تم تحديث المهمة بنجاح.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Failed to save task. reason : </source>
        <translation>تعذر حفظ المهمة. السبب: </translation>
    </message>
    <message>
        <source>Programs (*)</source>
        <translation>البرامج (*)</translation>
    </message>
    <message numerus="yes">
        <source> second(s)</source>
        <translation>
            <numerusform> ثانية</numerusform>
            <numerusform> ثانية</numerusform>
            <numerusform> ثانية</numerusform>
            <numerusform> ثوانٍ</numerusform>
            <numerusform> ثانية</numerusform>
            <numerusform> ثانية</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> minute(s)</source>
        <translation>
            <numerusform> دقيقة</numerusform>
            <numerusform> دقيقة</numerusform>
            <numerusform> دقيقة</numerusform>
            <numerusform> دقائق</numerusform>
            <numerusform> دقيقة</numerusform>
            <numerusform> دقيقة</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>الاثنين</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>الثلاثاء</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>الأربعاء</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>الخميس</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>الجمعة</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>السبت</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>الأحد</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskTableWidget</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n مهمة</numerusform>
            <numerusform>مهمة واحدة</numerusform>
            <numerusform>مهمتان</numerusform>
            <numerusform>%n مهام</numerusform>
            <numerusform>%n مهمة</numerusform>
            <numerusform>%n مهمة</numerusform>
        </translation>
    </message>
</context>
</TS>
