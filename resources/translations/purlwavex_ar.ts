<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>Dialog</name>
    <message>
        <source>Batch Rename</source>
        <translation>إعادة تسمية جماعية</translation>
    </message>
    <message>
        <source>Please choose the batch to rename:</source>
        <translation>يرجى اختيار الدفعة المراد إعادة تسميتها:</translation>
    </message>
    <message>
        <source>New Batch Name:</source>
        <translation>اسم الدفعة الجديد:</translation>
    </message>
</context>
<context>
    <name>MCsAudioPlayerDialog</name>
    <message>
        <source>Vasko Audio Player</source>
        <translation>Vasko Audio Player</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>لا توجد ترجمة</translation>
    </message>
    <message>
        <source>Failed to play:
%1

Reason:
%2</source>
        <translation>تعذر التشغيل:
%1

السبب:
%2</translation>
    </message>
    <message>
        <source>Loading audio files...</source>
        <translation>جارٍ تحميل الملفات الصوتية...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>يرجى الانتظار...</translation>
    </message>
    <message>
        <source>Loading: %1
(%2 / %3)</source>
        <translation>جارٍ التحميل: %1
(%2 / %3)</translation>
    </message>
    <message>
        <source>Add audio files</source>
        <translation>إضافة ملفات صوتية</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>كل الملفات (*.*)</translation>
    </message>
    <message>
        <source>[File Error]</source>
        <translation>[خطأ في الملف]</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>الإجمالي: %1</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>أحادي</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>ستيريو</translation>
    </message>
    <message>
        <source>%1ch</source>
        <translation>%1 قنوات</translation>
    </message>
    <message>
        <source>No track</source>
        <translation>لا يوجد مسار</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>لا يوجد ملف</translation>
    </message>
    <message>
        <source>Total: 0:00</source>
        <translation>الإجمالي: 0:00</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Failed to open file for writing: %1</source>
        <translation>تعذر فتح الملف للكتابة: %1</translation>
    </message>
    <message>
        <source>Failed to open file for reading: %1</source>
        <translation>تعذر فتح الملف للقراءة: %1</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>حفظ قائمة التشغيل</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>ملفات نصية (*.txt)</translation>
    </message>
    <message>
        <source>Load Playlist</source>
        <translation>تحميل قائمة التشغيل</translation>
    </message>
    <message>
        <source>&amp;Open file folder</source>
        <translation>&amp;فتح مجلد الملف</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;خصائص</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>No files available for batch rename.</source>
        <translation>لا توجد ملفات متاحة لإعادة التسمية الجماعية.</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>إعادة تسمية جماعية</translation>
    </message>
    <message>
        <source>No file was renamed.</source>
        <translation>لم تتم إعادة تسمية أي ملف.</translation>
    </message>
    <message>
        <source>Invalid website URL.</source>
        <translation>عنوان URL للموقع غير صالح.</translation>
    </message>
    <message>
        <source>Failed to open website:
%1</source>
        <translation>تعذر فتح الموقع:
%1</translation>
    </message>
    <message>
        <source>-- kbps | -- kHz | --</source>
        <translation>-- kbps | -- kHz | --</translation>
    </message>
    <message>
        <source>0:00</source>
        <translation>0:00</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>ترجيع</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>تقديم سريع</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>سرعة التشغيل</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>السابق</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>Repeat One</source>
        <translation>تكرار المقطع</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>تكرار الكل</translation>
    </message>
    <message>
        <source>Play All Once</source>
        <translation>تشغيل الكل مرة واحدة</translation>
    </message>
    <message>
        <source>Play Mode</source>
        <translation>وضع التشغيل</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>قائمة التشغيل</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>إضافة ملفات</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>إزالة</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>إزالة المحدد</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>مسح الكل</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>حفظ القائمة</translation>
    </message>
    <message>
        <source>Load List</source>
        <translation>تحميل القائمة</translation>
    </message>
    <message>
        <source>Edit your recordings: try our free audio editing tools.</source>
        <translation>حرّر تسجيلاتك: جرّب أدواتنا المجانية لتحرير الصوت.</translation>
    </message>
    <message>
        <source>Get it</source>
        <translation>احصل عليه</translation>
    </message>
    <message>
        <source>The audio output could not be opened.</source>
        <translation>تعذر فتح مخرج الصوت.</translation>
    </message>
    <message>
        <source>The audio output stopped working.</source>
        <translation>توقف مخرج الصوت عن العمل.</translation>
    </message>
</context>
<context>
    <name>MCsBatchRenamer</name>
    <message>
        <source>The new name is empty.</source>
        <translation>الاسم الجديد فارغ.</translation>
    </message>
    <message>
        <source>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation>يجب ألا يحتوي الاسم الجديد على &quot;/&quot; أو &quot;\&quot; أو &quot;..&quot;.</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 موجود بالفعل</translation>
    </message>
    <message>
        <source>it could not be renamed</source>
        <translation>تعذرت إعادة تسميته</translation>
    </message>
    <message>
        <source>its subtitle could not be renamed</source>
        <translation>تعذرت إعادة تسمية ملف الترجمة الخاص به</translation>
    </message>
    <message>
        <source>renamed, but its subtitle %1 kept its name</source>
        <translation>تمت إعادة تسميته، لكن ملف الترجمة %1 احتفظ باسمه</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) kept their names:</source>
        <translation>
            <numerusform>لم يحتفظ أي ملف باسمه:</numerusform>
            <numerusform>ملف واحد احتفظ باسمه:</numerusform>
            <numerusform>ملفان احتفظا باسميهما:</numerusform>
            <numerusform>%n ملفات احتفظت بأسمائها:</numerusform>
            <numerusform>%n ملفًا احتفظت بأسمائها:</numerusform>
            <numerusform>%n ملف احتفظت بأسمائها:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsCaptureEndTexts</name>
    <message>
        <source>PC sound capture stopped: the output device was removed</source>
        <translation>توقف التقاط صوت الكمبيوتر: تمت إزالة جهاز الإخراج</translation>
    </message>
    <message>
        <source>PC sound capture stopped: the sound server went away</source>
        <translation>توقف التقاط صوت الكمبيوتر: انقطع الاتصال بخادم الصوت</translation>
    </message>
    <message>
        <source>PC sound capture stopped: reading failed</source>
        <translation>توقف التقاط صوت الكمبيوتر: فشلت القراءة</translation>
    </message>
    <message>
        <source>PC sound capture stopped: %1</source>
        <translation>توقف التقاط صوت الكمبيوتر: %1</translation>
    </message>
    <message>
        <source>Cannot capture PC sound: %1</source>
        <translation>تعذر التقاط صوت الكمبيوتر: %1</translation>
    </message>
    <message>
        <source>Microphone capture stopped: %1 is no longer available</source>
        <translation>توقف التقاط الميكروفون: %1 لم يعد متاحًا</translation>
    </message>
    <message>
        <source>Microphone capture stopped: the sound server went away</source>
        <translation>توقف التقاط الميكروفون: انقطع الاتصال بخادم الصوت</translation>
    </message>
    <message>
        <source>Capture stopped: the sound server went away</source>
        <translation>توقف الالتقاط: انقطع الاتصال بخادم الصوت</translation>
    </message>
</context>
<context>
    <name>MCsFilePropertyDialog</name>
    <message>
        <source>File Properties</source>
        <translation>خصائص الملف</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>الملف غير موجود.</translation>
    </message>
    <message>
        <source>[Basic Information]
</source>
        <translation>[معلومات أساسية]
</translation>
    </message>
    <message>
        <source>File Name: %1
</source>
        <translation>اسم الملف: %1
</translation>
    </message>
    <message>
        <source>Path: %1
</source>
        <translation>المسار: %1
</translation>
    </message>
    <message>
        <source>Size: %1 KB
</source>
        <translation>الحجم: %1 KB
</translation>
    </message>
    <message>
        <source>Created: %1
</source>
        <translation>تاريخ الإنشاء: %1
</translation>
    </message>
    <message>
        <source>Modified: %1
</source>
        <translation>تاريخ التعديل: %1
</translation>
    </message>
    <message>
        <source>[Audio Information]
</source>
        <translation>[معلومات الصوت]
</translation>
    </message>
    <message>
        <source>Duration: %1
</source>
        <translation>المدة: %1
</translation>
    </message>
    <message>
        <source>Bitrate: %1 kbps
</source>
        <translation>معدل البت: %1 kbps
</translation>
    </message>
    <message>
        <source>Sample Rate: %1 Hz
</source>
        <translation>معدل العينة: %1 Hz
</translation>
    </message>
    <message>
        <source>Channels: %1
</source>
        <translation>القنوات: %1
</translation>
    </message>
    <message>
        <source>Audio information not available.
</source>
        <translation>معلومات الصوت غير متاحة.
</translation>
    </message>
</context>
<context>
    <name>MCsLogViewerDialog</name>
    <message>
        <source>Activity Log</source>
        <translation>سجل النشاط</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>مسح الكل</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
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
        <source>Clear Logs</source>
        <translation>مسح السجلات</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all logs? This action cannot be undone.</source>
        <translation>هل تريد بالتأكيد مسح جميع السجلات؟ لا يمكن التراجع عن هذا الإجراء.</translation>
    </message>
</context>
<context>
    <name>MCsPL_AudioFileAutoEncoder</name>
    <message>
        <source>Session size limit reached.</source>
        <translation>تم بلوغ حد حجم الجلسة.</translation>
    </message>
    <message>
        <source>No encoder found for format %1</source>
        <translation>لم يتم العثور على مُرمِّز للتنسيق %1</translation>
    </message>
    <message>
        <source>Failed to allocate codec context</source>
        <translation>تعذر تخصيص سياق برنامج الترميز</translation>
    </message>
    <message>
        <source>Failed to open codec: %1</source>
        <translation>تعذر فتح برنامج الترميز: %1</translation>
    </message>
    <message>
        <source>Unsupported input sample format</source>
        <translation>تنسيق عينات الإدخال غير مدعوم</translation>
    </message>
    <message>
        <source>swr init failed</source>
        <translation>فشلت تهيئة swr</translation>
    </message>
    <message>
        <source>av_audio_fifo_alloc failed</source>
        <translation>فشل av_audio_fifo_alloc</translation>
    </message>
    <message>
        <source>Failed to open output file: %1</source>
        <translation>تعذر فتح ملف الإخراج: %1</translation>
    </message>
    <message>
        <source>Failed to allocate output context</source>
        <translation>تعذر تخصيص سياق الإخراج</translation>
    </message>
    <message>
        <source>Failed to create stream</source>
        <translation>تعذر إنشاء الدفق</translation>
    </message>
    <message>
        <source>Failed to write header</source>
        <translation>تعذرت كتابة الترويسة</translation>
    </message>
    <message>
        <source>av_samples_alloc failed</source>
        <translation>فشل av_samples_alloc</translation>
    </message>
    <message>
        <source>swr_convert failed</source>
        <translation>فشل swr_convert</translation>
    </message>
    <message>
        <source>av_audio_fifo_write failed</source>
        <translation>فشل av_audio_fifo_write</translation>
    </message>
    <message>
        <source>Failed to allocate audio frame</source>
        <translation>تعذر تخصيص إطار الصوت</translation>
    </message>
    <message>
        <source>Failed to send audio frame to the encoder: %1</source>
        <translation>تعذر إرسال إطار الصوت إلى المُرمِّز: %1</translation>
    </message>
    <message>
        <source>Failed to allocate audio packet</source>
        <translation>تعذر تخصيص حزمة الصوت</translation>
    </message>
    <message>
        <source>Failed to receive encoded packet: %1</source>
        <translation>تعذر استلام الحزمة المرمَّزة: %1</translation>
    </message>
    <message>
        <source>Failed to write audio packet: %1</source>
        <translation>تعذرت كتابة حزمة الصوت: %1</translation>
    </message>
    <message>
        <source>Slice limit reached.</source>
        <translation>تم بلوغ حد المقطع.</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>القرص ممتلئ</translation>
    </message>
    <message>
        <source>The file name is too long</source>
        <translation>اسم الملف طويل جدًا</translation>
    </message>
</context>
<context>
    <name>MCsPL_ManagerPreprocessor</name>
    <message>
        <source>Recording stopped: reached %1 minute limit</source>
        <translation>توقف التسجيل: تم بلوغ حد %1 دقيقة</translation>
    </message>
    <message>
        <source>Recording stopped: silence exceeded %1 seconds</source>
        <translation>توقف التسجيل: تجاوز الصمت %1 ثانية</translation>
    </message>
</context>
<context>
    <name>MCsPurlwavePro</name>
    <message>
        <source>Vasko Purlwave X</source>
        <translation>Vasko Purlwave X</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>استئناف</translation>
    </message>
    <message>
        <source>Click to open Voice-to-Text settings</source>
        <translation>انقر لفتح إعدادات تحويل الصوت إلى نص</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>متوقف مؤقتًا</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>جارٍ التسجيل</translation>
    </message>
    <message>
        <source>Record Paused</source>
        <translation>التسجيل متوقف مؤقتًا</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Target output folder is empty!</source>
        <translation>مجلد الإخراج المستهدف فارغ!</translation>
    </message>
    <message>
        <source>Target output folder is not accessible:  %1</source>
        <translation>لا يمكن الوصول إلى مجلد الإخراج المستهدف:  %1</translation>
    </message>
    <message>
        <source>The audio devices for the chosen recording mode are missing.</source>
        <translation>أجهزة الصوت المطلوبة لوضع التسجيل المختار غير موجودة.</translation>
    </message>
    <message>
        <source>Target output format is empty!</source>
        <translation>تنسيق الإخراج المستهدف فارغ!</translation>
    </message>
    <message>
        <source>Target output format is not supported!</source>
        <translation>تنسيق الإخراج المستهدف غير مدعوم!</translation>
    </message>
    <message>
        <source>Failed to initialize audio pipeline!</source>
        <translation>تعذرت تهيئة مسار معالجة الصوت!</translation>
    </message>
    <message>
        <source>start pipeline Manager failed!</source>
        <translation>فشل بدء مدير مسار المعالجة!</translation>
    </message>
    <message>
        <source>Recording started in %1.</source>
        <translation>بدأ التسجيل في %1.</translation>
    </message>
    <message>
        <source>The stopping condition has been met, and the recording program has stopped!</source>
        <translation>تحقق شرط الإيقاف وتوقف برنامج التسجيل!</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>السبب:</translation>
    </message>
    <message>
        <source>Stopping recording processes ... </source>
        <translation>جارٍ إيقاف عمليات التسجيل... </translation>
    </message>
    <message>
        <source>The recording was stopped because the program was asked to end (%1).</source>
        <translation>توقف التسجيل لأنه طُلب إنهاء البرنامج (%1).</translation>
    </message>
    <message>
        <source>The program was asked to end (%1) before the recording started.</source>
        <translation>طُلب إنهاء البرنامج (%1) قبل بدء التسجيل.</translation>
    </message>
    <message>
        <source>No audio file was written.</source>
        <translation>لم تتم كتابة أي ملف صوتي.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>The recording stopped because an audio source was lost.</source>
        <translation>توقف التسجيل بسبب فقدان أحد مصادر الصوت.</translation>
    </message>
    <message>
        <source>The audio recorded before the loss is kept in the files.</source>
        <translation>الصوت المسجَّل قبل الفقدان محفوظ في الملفات.</translation>
    </message>
    <message>
        <source>Initializing audio devices...</source>
        <translation>جارٍ تهيئة أجهزة الصوت...</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>يرجى الانتظار...</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>افتراضي</translation>
    </message>
    <message>
        <source>No Audio Source Selected</source>
        <translation>لم يتم تحديد مصدر صوت</translation>
    </message>
    <message>
        <source>No audio device available</source>
        <translation>لا يتوفر أي جهاز صوت</translation>
    </message>
    <message>
        <source>The sound server is not running.</source>
        <translation>خادم الصوت لا يعمل.</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>السبب:</translation>
    </message>
    <message>
        <source>Switching audio source...</source>
        <translation>جارٍ تبديل مصدر الصوت...</translation>
    </message>
    <message>
        <source>Failed to switch audio source!</source>
        <translation>تعذر تبديل مصدر الصوت!</translation>
    </message>
    <message>
        <source>Restarting audio pipeline...</source>
        <translation>جارٍ إعادة تشغيل مسار معالجة الصوت...</translation>
    </message>
    <message>
        <source>Failed to restart audio pipeline!</source>
        <translation>تعذرت إعادة تشغيل مسار معالجة الصوت!</translation>
    </message>
    <message>
        <source>Applying settings, please wait...</source>
        <translation>جارٍ تطبيق الإعدادات، يرجى الانتظار...</translation>
    </message>
    <message>
        <source>[Unrecognized]</source>
        <translation>[غير معروف]</translation>
    </message>
    <message>
        <source>No Audio Device</source>
        <translation>لا يوجد جهاز صوت</translation>
    </message>
    <message>
        <source>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</source>
        <translation>لم يتم اكتشاف أي جهاز إدخال صوت (ميكروفون) أو إخراج صوت (صوت الكمبيوتر).
يرجى توصيل جهاز صوت والمحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>No Microphone</source>
        <translation>لا يوجد ميكروفون</translation>
    </message>
    <message>
        <source>No Output Device</source>
        <translation>لا يوجد جهاز إخراج</translation>
    </message>
    <message>
        <source>Audio Input Devices Changed</source>
        <translation>تغيرت أجهزة إدخال الصوت</translation>
    </message>
    <message>
        <source>The list of audio input devices has changed. </source>
        <translation>تغيرت قائمة أجهزة إدخال الصوت. </translation>
    </message>
    <message>
        <source>If you need to adjust your audio settings, please do so accordingly.</source>
        <translation>إذا كنت بحاجة إلى ضبط إعدادات الصوت، فيرجى القيام بذلك وفقًا لذلك.</translation>
    </message>
    <message>
        <source>Audio Output Devices Changed</source>
        <translation>تغيرت أجهزة إخراج الصوت</translation>
    </message>
    <message>
        <source>The list of audio output devices has changed. </source>
        <translation>تغيرت قائمة أجهزة إخراج الصوت. </translation>
    </message>
    <message>
        <source>Low Microphone Input</source>
        <translation>إدخال الميكروفون منخفض</translation>
    </message>
    <message>
        <source>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</source>
        <translation>يرجى الاقتراب من الميكروفون، أو زيادة مستوى الإدخال من الإعدادات =&gt; المؤثرات =&gt; تضخيم الصوت.</translation>
    </message>
    <message>
        <source>Volume Note</source>
        <translation>ملاحظة حول مستوى الصوت</translation>
    </message>
    <message>
        <source>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</source>
        <translation>إذا انخفض مستوى الصوت عن %1 فسيُعتبر صمتًا. يمكنك تغيير هذا الحد من &lt;b&gt;الإعدادات ← نظام التفعيل الصوتي ← حد اكتشاف الصمت.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Voice-to-Text Help</source>
        <translation>مساعدة تحويل الصوت إلى نص</translation>
    </message>
    <message>
        <source>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</source>
        <translation>تحوّل هذه الميزة الكلام إلى نص في الوقت الفعلي وتتيح لك حفظ النتائج كملفات TXT أو SRT أو DOCX. يلزم وجود وحدة معالجة رسومات (GPU) مدعومة (NVIDIA أو AMD أو Intel).</translation>
    </message>
    <message>
        <source>Checking schedule...</source>
        <translation>جارٍ التحقق من الجدول...</translation>
    </message>
    <message>
        <source>Failed to check</source>
        <translation>فشل التحقق</translation>
    </message>
    <message>
        <source>No auto-recording plan(s)</source>
        <translation>لا توجد خطط تسجيل تلقائي</translation>
    </message>
    <message>
        <source>No upcoming tasks in the next 30 minutes.</source>
        <translation>لا توجد مهام قادمة خلال الثلاثين دقيقة القادمة.</translation>
    </message>
    <message>
        <source>Upcoming in 30 min:</source>
        <translation>القادمة خلال 30&#xa0;دقيقة:</translation>
    </message>
    <message>
        <source>Tallowick was not found in the program directory.</source>
        <translation>لم يتم العثور على Tallowick في مجلد البرنامج.</translation>
    </message>
    <message>
        <source>Failed to create temporary parameter file.</source>
        <translation>تعذر إنشاء ملف المعلمات المؤقت.</translation>
    </message>
    <message>
        <source>Launching Scheduler Manager, please wait...</source>
        <translation>جارٍ تشغيل مدير الجدولة، يرجى الانتظار...</translation>
    </message>
    <message>
        <source>Failed to launch Scheduler Manager:
%1</source>
        <translation>تعذر تشغيل مدير الجدولة:
%1</translation>
    </message>
    <message>
        <source>Silent ( &lt; %1)</source>
        <translation>صمت ( &lt; %1)</translation>
    </message>
    <message>
        <source>Mic volume too low</source>
        <translation>مستوى الميكروفون منخفض جدًا</translation>
    </message>
    <message>
        <source>Mic volume normal</source>
        <translation>مستوى الميكروفون طبيعي</translation>
    </message>
    <message>
        <source>Voice-to-Text is not available: %1</source>
        <translation>تحويل الصوت إلى نص غير متاح: %1</translation>
    </message>
    <message>
        <source>Display Language</source>
        <translation>لغة العرض</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>التسجيل من:</translation>
    </message>
    <message>
        <source>Voice to Text :</source>
        <translation>تحويل الصوت إلى نص:</translation>
    </message>
    <message>
        <source>show voice to text panel</source>
        <translation>إظهار لوحة تحويل الصوت إلى نص</translation>
    </message>
    <message>
        <source>PC sounds and Mic</source>
        <translation>صوت الكمبيوتر والميكروفون</translation>
    </message>
    <message>
        <source>PC sounds</source>
        <translation>صوت الكمبيوتر</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>الميكروفون</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Auto Record</source>
        <translation>التسجيل التلقائي</translation>
    </message>
    <message>
        <source>Status: None</source>
        <translation>الحالة: لا شيء</translation>
    </message>
    <message>
        <source>Mic:</source>
        <translation>الميكروفون:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>مستوى الصوت:</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>تنسيق الإخراج:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>مجلد الإخراج:</translation>
    </message>
    <message>
        <source>Choose a folder to store the audio files</source>
        <translation>اختر مجلدًا لحفظ الملفات الصوتية</translation>
    </message>
    <message>
        <source>Audio Player(Play audio files)</source>
        <translation>مشغل الصوت (تشغيل الملفات الصوتية)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>تسجيل</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>الإيقاف بعد</translation>
    </message>
    <message>
        <source>min</source>
        <translation>دقيقة</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>النشاط الأخير</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>لا يوجد نشاط حديث</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>عرض الكل</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>%1~%2 kbps</source>
        <translation>%1~%2 kbps</translation>
    </message>
    <message>
        <source>Unable to estimate the recording duration.</source>
        <translation>يتعذر تقدير مدة التسجيل.</translation>
    </message>
    <message>
        <source>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</source>
        <translation>وفقًا للإعدادات الحالية (%1 %2 Hz / %3 قنوات، %4 kbps)، يسجّل كل ملف نحو %5.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</source>
        <translation>المدة الإجمالية المقدّرة نحو %1 (%2 %3 Hz / %4 قنوات، %5 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</source>
        <translation>وفقًا للإعدادات الحالية (%1 غير مضغوط)، تعتمد مدة التسجيل لكل ملف على معدل العينة وعدد القنوات في الجهاز.</translation>
    </message>
    <message>
        <source>Total duration depends on device sample rate and channels (%1 uncompressed).</source>
        <translation>تعتمد المدة الإجمالية على معدل العينة وعدد القنوات في الجهاز (%1 غير مضغوط).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</source>
        <translation>وفقًا للإعدادات الحالية (%1 بدون فقدان، %2 Hz / %3 قنوات)، يسجّل كل ملف تقريبًا من %4 إلى %5 (حسب محتوى الصوت).</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</source>
        <translation>المدة الإجمالية المقدّرة تقريبًا من %1 إلى %2 (%3 بدون فقدان، حسب محتوى الصوت).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</source>
        <translation>وفقًا للإعدادات الحالية (%1 بدون فقدان)، تعتمد مدة التسجيل لكل ملف على محتوى الصوت ومعلمات الجهاز.</translation>
    </message>
    <message>
        <source>Total duration depends on audio content and device parameters (%1 lossless).</source>
        <translation>تعتمد المدة الإجمالية على محتوى الصوت ومعلمات الجهاز (%1 بدون فقدان).</translation>
    </message>
    <message>
        <source>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</source>
        <translation>وفقًا للإعدادات الحالية (%1، متوسط معدل البت نحو %2، حسب محتوى الصوت)، يسجّل كل ملف تقريبًا من %3 إلى %4.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</source>
        <translation>المدة الإجمالية المقدّرة تقريبًا من %1 إلى %2 (%3 بمتوسط معدل البت، حسب محتوى الصوت).</translation>
    </message>
    <message>
        <source>With the current settings (%1 kbps), each file records about %2.</source>
        <translation>وفقًا للإعدادات الحالية (%1 kbps)، يسجّل كل ملف نحو %2.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1.</source>
        <translation>المدة الإجمالية المقدّرة نحو %1.</translation>
    </message>
    <message>
        <source>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</source>
        <translation>وفقًا للإعدادات الحالية (VBR ~%1 kbps)، يسجّل كل ملف تقريبًا من %2 إلى %3.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</source>
        <translation>المدة الإجمالية المقدّرة تقريبًا من %1 إلى %2 (VBR %3 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</source>
        <translation>وفقًا للإعدادات الحالية (تنسيق %1)، تعتمد مدة التسجيل لكل ملف على معدل البت الفعلي للترميز.</translation>
    </message>
    <message>
        <source>Total duration depends on the actual encoded bitrate.</source>
        <translation>تعتمد المدة الإجمالية على معدل البت الفعلي للترميز.</translation>
    </message>
    <message>
        <source>Unable to estimate the file size.</source>
        <translation>يتعذر تقدير حجم الملف.</translation>
    </message>
    <message>
        <source>The estimated size of each file is about %1.</source>
        <translation>الحجم المقدّر لكل ملف نحو %1.</translation>
    </message>
    <message>
        <source>The file size depends on device sample rate and channels.</source>
        <translation>يعتمد حجم الملف على معدل العينة وعدد القنوات في الجهاز.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (depending on audio content).</source>
        <translation>الحجم المقدّر لكل ملف تقريبًا من %1 إلى %2 (حسب محتوى الصوت).</translation>
    </message>
    <message>
        <source>The file size depends on audio content and device parameters.</source>
        <translation>يعتمد حجم الملف على محتوى الصوت ومعلمات الجهاز.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</source>
        <translation>الحجم المقدّر لكل ملف تقريبًا من %1 إلى %2 (%3، يعتمد متوسط معدل البت على محتوى الصوت).</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2.</source>
        <translation>الحجم المقدّر لكل ملف تقريبًا من %1 إلى %2.</translation>
    </message>
    <message>
        <source>The file size depends on the actual encoded bitrate.</source>
        <translation>يعتمد حجم الملف على معدل البت الفعلي للترميز.</translation>
    </message>
    <message>
        <source>With the current settings, each file records up to %1.</source>
        <translation>وفقًا للإعدادات الحالية، يسجّل كل ملف حتى %1.</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>سيتوقف التسجيل عندما يبلغ ملف واحد &lt;b&gt;%1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</source>
        <translation>إجمالي الإخراج لهذه الجلسة محدود بـ &lt;b&gt;%1 MB&lt;/b&gt;. %2</translation>
    </message>
    <message>
        <source>The recording stops when either limit is reached first.</source>
        <translation>يتوقف التسجيل عند بلوغ أيٍّ من الحدّين أولًا.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>ملاحظة: في وضع التقسيم الحالي لا يمكن أن يتجاوز كل ملف &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; لتغيير ذلك، انقر على &quot;الإعدادات&quot; -&gt; &quot;حد طول الملف&quot; -&gt; &quot;نوع الحد&quot;.</translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Open the folder in the file manager</source>
        <translation>فتح المجلد في مدير الملفات</translation>
    </message>
    <message>
        <source>Recording stopped: reached the stop time %1</source>
        <translation>توقف التسجيل: حان وقت الإيقاف %1</translation>
    </message>
    <message numerus="yes">
        <source>Recording stopped. %n file(s). Duration %1. Total %2.</source>
        <translation>
            <numerusform>توقف التسجيل. لا ملفات. المدة: %1. الإجمالي: %2.</numerusform>
            <numerusform>توقف التسجيل. ملف واحد. المدة: %1. الإجمالي: %2.</numerusform>
            <numerusform>توقف التسجيل. ملفان. المدة: %1. الإجمالي: %2.</numerusform>
            <numerusform>توقف التسجيل. %n ملفات. المدة: %1. الإجمالي: %2.</numerusform>
            <numerusform>توقف التسجيل. %n ملفًا. المدة: %1. الإجمالي: %2.</numerusform>
            <numerusform>توقف التسجيل. %n ملف. المدة: %1. الإجمالي: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s), %1 coming in 30m</source>
        <translation>
            <numerusform>لا مهام، %1 خلال 30&#xa0;دقيقة</numerusform>
            <numerusform>مهمة واحدة، %1 خلال 30&#xa0;دقيقة</numerusform>
            <numerusform>مهمتان، %1 خلال 30&#xa0;دقيقة</numerusform>
            <numerusform>%n مهام، %1 خلال 30&#xa0;دقيقة</numerusform>
            <numerusform>%n مهمة، %1 خلال 30&#xa0;دقيقة</numerusform>
            <numerusform>%n مهمة، %1 خلال 30&#xa0;دقيقة</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n ثانية</numerusform>
            <numerusform>ثانية واحدة</numerusform>
            <numerusform>ثانيتان</numerusform>
            <numerusform>%n ثوانٍ</numerusform>
            <numerusform>%n ثانية</numerusform>
            <numerusform>%n ثانية</numerusform>
        </translation>
    </message>
    <message>
        <source>mono</source>
        <translation>أحادي</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>ستيريو</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 قنوات</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz.</source>
        <translation>لا يستطيع %1 الترميز بتردد %2 Hz.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2.</source>
        <translation>لا يستطيع %1 ترميز %2.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2 at %3 Hz %4.</source>
        <translation>لا يستطيع %1 ترميز %2 بتردد %3 Hz %4.</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz %3 (%4).</source>
        <translation>لا يستطيع %1 الترميز بتردد %2 Hz %3 (%4).</translation>
    </message>
    <message>
        <source>Choose other values for this format in the settings.</source>
        <translation>اختر قيمًا أخرى لهذه الصيغة في الإعدادات.</translation>
    </message>
    <message>
        <source>A serious error occurred in the processing workflow! The recording has stopped.</source>
        <translation>حدث خطأ جسيم في سير المعالجة! توقف التسجيل.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode does not split recordings: each recording is written to one file. To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>ملاحظة: وضع التقسيم الحالي لا يقسم التسجيلات: يُكتب كل تسجيل في ملف واحد. لتغيير ذلك، انقر على &quot;الإعدادات&quot; -&gt; &quot;حد طول الملف&quot; -&gt; &quot;نوع الحد&quot;.</translation>
    </message>
    <message>
        <source>The sound server does not answer.</source>
        <translation>خادم الصوت لا يستجيب.</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>جهاز غير معروف</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (مفقود)</translation>
    </message>
    <message>
        <source>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;%1&quot; mode.</source>
        <translation>يتطلب وضع التسجيل الحالي ميكروفونًا، لكن لم يتم اكتشاف أي ميكروفون.
يرجى توصيل ميكروفون أو التبديل إلى وضع &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No microphone device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>لم يتم اكتشاف أي ميكروفون. سيتم تبديل وضع التسجيل إلى &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;%1&quot; mode.</source>
        <translation>يتطلب وضع التسجيل الحالي جهاز إخراج لصوت الكمبيوتر، لكن لم يتم اكتشاف أي جهاز.
يرجى توصيل جهاز إخراج صوت أو التبديل إلى وضع &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No PC sound output device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>لم يتم اكتشاف أي جهاز إخراج لصوت الكمبيوتر. سيتم تبديل وضع التسجيل إلى &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>في انتظار خادم الصوت...</translation>
    </message>
    <message>
        <source>Waiting for the audio devices...</source>
        <translation>في انتظار أجهزة الصوت...</translation>
    </message>
    <message>
        <source>Files kept: %1</source>
        <translation>الملفات المحفوظة: %1</translation>
    </message>
    <message>
        <source>No microphone was found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>لم يُعثر على أي ميكروفون عند بدء التشغيل: سُجّل صوت الكمبيوتر فقط.</translation>
    </message>
    <message>
        <source>The microphone &quot;%1&quot; was not found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>لم يُعثر على الميكروفون &quot;%1&quot; عند بدء التشغيل: سُجّل صوت الكمبيوتر فقط.</translation>
    </message>
    <message>
        <source>No PC sound output device was found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>لم يُعثر على أي جهاز لإخراج صوت الكمبيوتر عند بدء التشغيل: سُجّل الميكروفون فقط.</translation>
    </message>
    <message>
        <source>The PC sound output device &quot;%1&quot; was not found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>لم يُعثر على جهاز إخراج صوت الكمبيوتر &quot;%1&quot; عند بدء التشغيل: سُجّل الميكروفون فقط.</translation>
    </message>
</context>
<context>
    <name>MCsQtDownloader</name>
    <message>
        <source>Only https addresses can be downloaded: %1</source>
        <translation>يمكن التنزيل من عناوين https فقط: %1</translation>
    </message>
    <message>
        <source>Failed to create network request</source>
        <translation>تعذر إنشاء طلب الشبكة</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>Download completed successfully</source>
        <translation>اكتمل التنزيل بنجاح</translation>
    </message>
    <message>
        <source>Too many redirects (limit: %1)</source>
        <translation>عدد كبير جدًا من عمليات إعادة التوجيه (الحد: %1)</translation>
    </message>
    <message>
        <source>Redirect to an insecure address refused: %1</source>
        <translation>تم رفض إعادة التوجيه إلى عنوان غير آمن: %1</translation>
    </message>
    <message>
        <source>Failed to create redirected request</source>
        <translation>تعذر إنشاء الطلب المعاد توجيهه</translation>
    </message>
    <message>
        <source>Connection to server timed out (no data for %1 seconds)</source>
        <translation>انتهت مهلة الاتصال بالخادم (لا توجد بيانات لمدة %1 ثانية)</translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation>خطأ غير معروف في الشبكة</translation>
    </message>
    <message>
        <source>Download cancelled by user</source>
        <translation>ألغى المستخدم التنزيل</translation>
    </message>
    <message>
        <source>The download host is not configured. Set the host name in the recorder&apos;s settings file.</source>
        <translation>خادم التنزيل غير مُعدّ. اكتب اسم الخادم في ملف إعدادات المسجّل.</translation>
    </message>
    <message>
        <source>The download host &quot;%1&quot; is not configured: it is a placeholder name. Set the real host name in the recorder&apos;s settings file.</source>
        <translation>خادم التنزيل &quot;%1&quot; غير مُعدّ: إنه اسم مؤقت. اكتب اسم الخادم الحقيقي في ملف إعدادات المسجّل.</translation>
    </message>
</context>
<context>
    <name>MCsRecordSettingsDialog</name>
    <message>
        <source>Virtual</source>
        <translation>افتراضي</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>إعدادات التسجيل</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>الوضع</translation>
    </message>
    <message>
        <source>Mixed (Output + Input)</source>
        <translation>مختلط (إخراج + إدخال)</translation>
    </message>
    <message>
        <source>Only PC Sound (Output)</source>
        <translation>صوت الكمبيوتر فقط (إخراج)</translation>
    </message>
    <message>
        <source>Only Microphone (Input)</source>
        <translation>الميكروفون فقط (إدخال)</translation>
    </message>
    <message>
        <source>Adjust the volume ratio</source>
        <translation>ضبط نسبة مستوى الصوت</translation>
    </message>
    <message>
        <source>Adjust the balance between microphone input and PC audio in the final recording.</source>
        <translation>اضبط التوازن بين إدخال الميكروفون وصوت الكمبيوتر في التسجيل النهائي.</translation>
    </message>
    <message>
        <source>Mic Volume</source>
        <translation>مستوى الميكروفون</translation>
    </message>
    <message>
        <source>PC Volume</source>
        <translation>مستوى صوت الكمبيوتر</translation>
    </message>
    <message>
        <source>Input Devices (Microphone)</source>
        <translation>أجهزة الإدخال (الميكروفون)</translation>
    </message>
    <message>
        <source>Default input: (not detected)</source>
        <translation>الإدخال الافتراضي: (لم يتم اكتشافه)</translation>
    </message>
    <message>
        <source>System Playback Devices (Output)</source>
        <translation>أجهزة التشغيل في النظام (إخراج)</translation>
    </message>
    <message>
        <source>Default output: (not detected)</source>
        <translation>الإخراج الافتراضي: (لم يتم اكتشافه)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Loading audio devices...</source>
        <translation>جارٍ تحميل أجهزة الصوت...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>يرجى الانتظار</translation>
    </message>
    <message>
        <source>Current OS Default output: %1</source>
        <translation>الإخراج الافتراضي الحالي للنظام: %1</translation>
    </message>
    <message>
        <source>Current OS Default input: %1</source>
        <translation>الإدخال الافتراضي الحالي للنظام: %1</translation>
    </message>
    <message>
        <source>PC audio is louder in the mix.</source>
        <translation>صوت الكمبيوتر أعلى في المزيج.</translation>
    </message>
    <message>
        <source>Balanced mix between microphone and PC audio.</source>
        <translation>مزيج متوازن بين الميكروفون وصوت الكمبيوتر.</translation>
    </message>
    <message>
        <source>Microphone is louder in the mix.</source>
        <translation>الميكروفون أعلى في المزيج.</translation>
    </message>
    <message>
        <source>The sound server is not running. The devices are listed again as soon as it answers.</source>
        <translation>خادم الصوت لا يعمل. ستُعرض الأجهزة مرة أخرى بمجرد أن يستجيب.</translation>
    </message>
    <message>
        <source>The sound server does not answer. The devices are listed again as soon as it answers.</source>
        <translation>خادم الصوت لا يستجيب. ستُعرض الأجهزة مرة أخرى بمجرد أن يستجيب.</translation>
    </message>
</context>
<context>
    <name>MCsScheduledStart</name>
    <message>
        <source>The scheduled recording was not started: %1</source>
        <translation>لم يبدأ التسجيل المجدول: %1</translation>
    </message>
</context>
<context>
    <name>MCsSettingsDialog</name>
    <message>
        <source>Low</source>
        <translation>منخفض</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>متوسط</translation>
    </message>
    <message>
        <source>High</source>
        <translation>مرتفع</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>الملفات</translation>
    </message>
    <message>
        <source>Voice Activation System</source>
        <translation>نظام التفعيل الصوتي</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>المؤثرات</translation>
    </message>
    <message>
        <source>File Length Limitation</source>
        <translation>حد طول الملف</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>مفاتيح الاختصار</translation>
    </message>
    <message>
        <source>Voice to Text</source>
        <translation>تحويل الصوت إلى نص</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>التسجيل من:</translation>
    </message>
    <message>
        <source>PC Sounds and Microphone</source>
        <translation>صوت الكمبيوتر والميكروفون</translation>
    </message>
    <message>
        <source>PC Sounds</source>
        <translation>صوت الكمبيوتر</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>الميكروفون</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>إعدادات الصوت</translation>
    </message>
    <message>
        <source>enable VBR if supported</source>
        <translation>تفعيل VBR إن كان مدعومًا</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>تنسيق الإخراج:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>معدل البت:</translation>
    </message>
    <message>
        <source>Audio Sample:</source>
        <translation>معدل العينة:</translation>
    </message>
    <message>
        <source>Audio Channels:</source>
        <translation>القنوات الصوتية:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>مجلد الإخراج:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>استعراض...</translation>
    </message>
    <message>
        <source>Specify prefix for the file name:</source>
        <translation>بادئة اسم الملف:</translation>
    </message>
    <message>
        <source>(Optional)</source>
        <translation>(اختياري)</translation>
    </message>
    <message>
        <source>Specify the naming convention:</source>
        <translation>نمط التسمية:</translation>
    </message>
    <message>
        <source>Only the following placeholders are supported:
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
&quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</source>
        <translation>العناصر النائبة المدعومة هي التالية فقط:
&quot;YYYY&quot; للسنة، و&quot;MM&quot; للشهر، و&quot;DD&quot; لليوم من الشهر
و&quot;hh&quot; للساعة، و&quot;mm&quot; للدقيقة، و&quot;ss&quot; للثانية.</translation>
    </message>
    <message>
        <source>Silence detection threshold:</source>
        <translation>حد اكتشاف الصمت:</translation>
    </message>
    <message>
        <source>It recongnizes input level below the threshold as silence.</source>
        <translation>يُعتبر مستوى الإدخال الأدنى من الحد صمتًا.</translation>
    </message>
    <message>
        <source>Refer:</source>
        <translation>مرجع:</translation>
    </message>
    <message>
        <source>Very quiet (breathing, whispering)  </source>
        <translation>هادئ جدًا (تنفّس، همس)  </translation>
    </message>
    <message>
        <source>Quiet environment (library, soft room tone)  </source>
        <translation>بيئة هادئة (مكتبة، غرفة هادئة)  </translation>
    </message>
    <message>
        <source>Moderate background noise (office, home ambience)  </source>
        <translation>ضوضاء خلفية معتدلة (مكتب، أجواء منزلية)  </translation>
    </message>
    <message>
        <source>Normal conversation level at 1 meter</source>
        <translation>محادثة عادية على بعد متر واحد</translation>
    </message>
    <message>
        <source>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</source>
        <translation>ملاحظة: يستخدم البرنامج جميع البيانات الصوتية الملتقطة لتحديد وجود الصمت، بناءً على خيار &quot;التسجيل من&quot; المحدد.</translation>
    </message>
    <message>
        <source>Start/Pause Mode</source>
        <translation>وضع البدء/الإيقاف المؤقت</translation>
    </message>
    <message>
        <source>Pause recording after</source>
        <translation>إيقاف التسجيل مؤقتًا بعد</translation>
    </message>
    <message>
        <source>seconds of silence. </source>
        <translation>ثانية من الصمت. </translation>
    </message>
    <message>
        <source>Continue recording(write sound data to current file) when sound are detected.</source>
        <translation>متابعة التسجيل (كتابة الصوت في الملف الحالي) عند اكتشاف صوت.</translation>
    </message>
    <message>
        <source>Start a new recording(write sound data to new file) when sound are detected.</source>
        <translation>بدء تسجيل جديد (كتابة الصوت في ملف جديد) عند اكتشاف صوت.</translation>
    </message>
    <message>
        <source>Stop recording after</source>
        <translation>إيقاف التسجيل بعد</translation>
    </message>
    <message>
        <source>seconds of silence.</source>
        <translation>ثانية من الصمت.</translation>
    </message>
    <message>
        <source>Noise suppression mode</source>
        <translation>وضع تقليل الضوضاء</translation>
    </message>
    <message>
        <source>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</source>
        <translation>يقلل وضع تقليل الضوضاء من ضوضاء الخلفية لتبدو تسجيلاتك أنقى وأوضح.</translation>
    </message>
    <message>
        <source>Volume Gain:</source>
        <translation>تضخيم الصوت:</translation>
    </message>
    <message>
        <source>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</source>
        <translation>[للميكروفون فقط] يزيد تضخيم الصوت من ارتفاع الصوت ليبدو كل شيء أقوى وأوضح.</translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation>نوع الحد</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>الوقت</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>الحجم</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>ثوانٍ</translation>
    </message>
    <message>
        <source>FLL mode</source>
        <translation>وضع الحد</translation>
    </message>
    <message>
        <source>Create a new file when the limit is reached.</source>
        <translation>إنشاء ملف جديد عند بلوغ الحد.</translation>
    </message>
    <message>
        <source>Stop recording when the limit is reached.</source>
        <translation>إيقاف التسجيل عند بلوغ الحد.</translation>
    </message>
    <message>
        <source>Limit total output size per recording process.</source>
        <translation>تحديد الحجم الإجمالي للإخراج في كل عملية تسجيل.</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Once reach the limitation, the record process will be stopped.</source>
        <translation>عند بلوغ الحد، سيتوقف التسجيل.</translation>
    </message>
    <message>
        <source>Start / Stop:</source>
        <translation>بدء / إيقاف:</translation>
    </message>
    <message>
        <source>Enable Voice to Text</source>
        <translation>تفعيل تحويل الصوت إلى نص</translation>
    </message>
    <message>
        <source>Voice to Text is disabled.</source>
        <translation>تحويل الصوت إلى نص معطّل.</translation>
    </message>
    <message>
        <source>Voice to Text Settings</source>
        <translation>إعدادات تحويل الصوت إلى نص</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>تنزيل...</translation>
    </message>
    <message>
        <source>Download a model from the official repository</source>
        <translation>تنزيل نموذج من المستودع الرسمي</translation>
    </message>
    <message>
        <source>Enable Flash Attention (requires compatible GPU)</source>
        <translation>تفعيل Flash Attention (يتطلب GPU متوافقة)</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>اللغة:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>النموذج:</translation>
    </message>
    <message>
        <source>GPU Device:</source>
        <translation>جهاز GPU:</translation>
    </message>
    <message>
        <source>No-Speech Filter Threshold : </source>
        <translation>حد مرشح عدم وجود كلام: </translation>
    </message>
    <message>
        <source>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</source>
        <translation>احتمال ألا يحتوي الصوت على كلام. تُصنَّف القيم المرتفعة على أنها [غير معروف].</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>(determined by sample rate)</source>
        <translation>(يحدده معدل العينة)</translation>
    </message>
    <message>
        <source>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</source>
        <translation>تتميز تنسيقات PCM (WAV وAIFF وغيرها) بمعدل بت ثابت يعتمد على معدل العينة وعدد القنوات وعمق البت.</translation>
    </message>
    <message>
        <source>(lossless, varies by content)</source>
        <translation>(بدون فقدان، يختلف حسب المحتوى)</translation>
    </message>
    <message>
        <source>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</source>
        <translation>تتميز التنسيقات بدون فقدان (FLAC وغيرها) بمعدل بت متغير يعتمد على محتوى الصوت.</translation>
    </message>
    <message>
        <source> (Mono)</source>
        <translation> (أحادي)</translation>
    </message>
    <message>
        <source> (Stereo)</source>
        <translation> (ستيريو)</translation>
    </message>
    <message>
        <source>What is VBR?</source>
        <translation>ما هو VBR؟</translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</source>
        <translation>يتيح VBR (معدل البت المتغير) للمُرمِّز ضبط معدل البت ديناميكيًا وفقًا لتعقيد الصوت. وقد يؤدي ذلك إلى جودة صوت أفضل إجمالًا وأحجام ملفات أصغر مقارنةً بـ CBR (معدل البت الثابت) الذي يستخدم معدل بت ثابتًا طوال التسجيل.</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>تحديد مجلد الإخراج</translation>
    </message>
    <message>
        <source>(No controller available)</source>
        <translation>(لا تتوفر وحدة تحكم)</translation>
    </message>
    <message>
        <source>(No models found)</source>
        <translation>(لم يتم العثور على نماذج)</translation>
    </message>
    <message>
        <source>No GPU devices found</source>
        <translation>لم يتم العثور على أجهزة GPU</translation>
    </message>
    <message>
        <source>(None) - %1</source>
        <translation>(لا شيء) - %1</translation>
    </message>
    <message>
        <source> (not supported by model)</source>
        <translation> (غير مدعوم من النموذج)</translation>
    </message>
    <message>
        <source>Model and system configuration are compatible.</source>
        <translation>النموذج وتكوين النظام متوافقان.</translation>
    </message>
    <message>
        <source>Cannot enable: No model available. Please download a model first.</source>
        <translation>تعذر التفعيل: لا يتوفر أي نموذج. يرجى تنزيل نموذج أولًا.</translation>
    </message>
    <message>
        <source>Voice to Text is enabled.</source>
        <translation>تحويل الصوت إلى نص مفعّل.</translation>
    </message>
    <message>
        <source>Warning: No GPU device found. Running on CPU may be very slow.</source>
        <translation>تحذير: لم يتم العثور على جهاز GPU. قد يكون التشغيل على وحدة المعالجة المركزية (CPU) بطيئًا جدًا.</translation>
    </message>
    <message>
        <source>Downloading model meta, please wait...</source>
        <translation>جارٍ تنزيل بيانات تعريف النموذج، يرجى الانتظار...</translation>
    </message>
    <message>
        <source>Cannot open meta file for reading.</source>
        <translation>تعذر فتح ملف بيانات التعريف للقراءة.</translation>
    </message>
    <message>
        <source>Cannot download meta file: </source>
        <translation>تعذر تنزيل ملف بيانات التعريف: </translation>
    </message>
    <message>
        <source>Invalid meta file format.</source>
        <translation>تنسيق ملف بيانات التعريف غير صالح.</translation>
    </message>
    <message>
        <source>No models available for download. Please contact support agents.</source>
        <translation>لا تتوفر نماذج للتنزيل. يرجى التواصل مع فريق الدعم.</translation>
    </message>
    <message>
        <source>Invalid model selection.</source>
        <translation>اختيار النموذج غير صالح.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>معلومات</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is already downloaded at:
%2</source>
        <translation>تم تنزيل النموذج &quot;%1&quot; مسبقًا في:
%2</translation>
    </message>
    <message>
        <source>Downloading files...</source>
        <translation>جارٍ تنزيل الملفات...</translation>
    </message>
    <message>
        <source>Downloading model file...
You may cancel and resume later.</source>
        <translation>جارٍ تنزيل ملف النموذج...
يمكنك الإلغاء والاستئناف لاحقًا.</translation>
    </message>
    <message>
        <source>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</source>
        <translation>الحالي: %1% — تصفية صارمة. مناسبة للبيئات الهادئة ذات الكلام الواضح. قد تُفوّت بعض الكلام الصالح في الظروف الصاخبة.</translation>
    </message>
    <message>
        <source>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</source>
        <translation>الحالي: %1% — تصفية معتدلة. مناسبة للترجمة الفورية والاستخدام اليومي. توازن بين الاحتفاظ بالكلام الصالح وتصفية الضوضاء.</translation>
    </message>
    <message>
        <source>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</source>
        <translation>الحالي: %1% — تصفية قياسية (موصى بها). مناسبة للتسجيل العام وتفريغ الاجتماعات. توازن بين الإيجابيات الكاذبة والكلام المفقود.</translation>
    </message>
    <message>
        <source>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</source>
        <translation>الحالي: %1% — تصفية متساهلة. تحتفظ بمعظم مقاطع الصوت بما فيها المقاطع الحدّية. مناسبة للبيئات الصاخبة أو الكلام منخفض الصوت لتجنب فقدان المحتوى.</translation>
    </message>
    <message>
        <source>Voice to Text: No model selected. Please select a model or disable the feature.</source>
        <translation>تحويل الصوت إلى نص: لم يتم تحديد نموذج. يرجى تحديد نموذج أو تعطيل الميزة.</translation>
    </message>
    <message>
        <source>Voice to Text: %1</source>
        <translation>تحويل الصوت إلى نص: %1</translation>
    </message>
    <message>
        <source>Output directory does not exist: %1</source>
        <translation>مجلد الإخراج غير موجود: %1</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>خطأ في التحقق</translation>
    </message>
    <message>
        <source>Voice-to-Text language is not selected or invalid.</source>
        <translation>لغة تحويل الصوت إلى نص غير محددة أو غير صالحة.</translation>
    </message>
    <message>
        <source>Voice-to-Text model path is empty.</source>
        <translation>مسار نموذج تحويل الصوت إلى نص فارغ.</translation>
    </message>
    <message>
        <source>Voice-to-Text model file does not exist.</source>
        <translation>ملف نموذج تحويل الصوت إلى نص غير موجود.</translation>
    </message>
    <message>
        <source>Selected GPU device ID (%1) is invalid. Total available devices: %2.</source>
        <translation>معرّف جهاز GPU المحدد (%1) غير صالح. إجمالي الأجهزة المتاحة: %2.</translation>
    </message>
    <message>
        <source>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</source>
        <translation>قد لا تكفي ذاكرة GPU الحرة المتاحة (%1 MB) على الجهاز &quot;%2&quot; لنموذج تحويل الصوت إلى نص المحدد (المتطلب المقدّر: %3 MB).

قد يفشل تحميل النموذج أو تشغيله بشكل صحيح.</translation>
    </message>
    <message>
        <source>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</source>
        <translation>قد لا تكفي ذاكرة النظام المتاحة (%1 MB) لنموذج تحويل الصوت إلى نص المحدد (المتطلب المقدّر: %2 MB).

قد يفشل تحميل النموذج أو تشغيله بشكل صحيح.</translation>
    </message>
    <message>
        <source>Downloaded file not found: </source>
        <translation>الملف الذي تم تنزيله غير موجود: </translation>
    </message>
    <message>
        <source>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</source>
        <translation>الملف الذي تم تنزيله تالف (قيمة md5 المنزَّلة %1، والقيمة الصحيحة %2)! يرجى التنزيل مرة أخرى لحل المشكلة!</translation>
    </message>
    <message>
        <source>Failed to move downloaded file to target location.</source>
        <translation>تعذر نقل الملف الذي تم تنزيله إلى الموقع المستهدف.</translation>
    </message>
    <message>
        <source>In file names, / \ : * ? &quot; &lt; &gt; | become &quot;_&quot; and leading dots are dropped.</source>
        <translation>في أسماء الملفات تصبح / \ : * ? &quot; &lt; &gt; | الرمز &quot;_&quot; وتُحذف النقاط في البداية.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>تحذير</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>هل تريد المتابعة؟</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>مثال: %1</translation>
    </message>
    <message>
        <source>Voice-to-Text model file cannot be read as a whisper model.</source>
        <translation>لا يمكن قراءة ملف نموذج تحويل الصوت إلى نص كنموذج Whisper.</translation>
    </message>
</context>
<context>
    <name>MCsSubtitlePanel</name>
    <message>
        <source>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</source>
        <translation>حسب أداء جهاز الكمبيوتر، قد تظهر الترجمة بتأخير من %1 إلى %2 ثانية.</translation>
    </message>
    <message>
        <source>Live Subtitles</source>
        <translation>الترجمة الفورية</translation>
    </message>
    <message>
        <source>Auto-scroll to latest subtitles</source>
        <translation>التمرير التلقائي إلى أحدث الترجمات</translation>
    </message>
    <message>
        <source>Copy all subtitles to clipboard</source>
        <translation>نسخ كل الترجمات إلى الحافظة</translation>
    </message>
    <message>
        <source>Clear all subtitles</source>
        <translation>مسح كل الترجمات</translation>
    </message>
    <message>
        <source>Close panel</source>
        <translation>إغلاق اللوحة</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>الصفحة السابقة</translation>
    </message>
    <message>
        <source>Scroll Up One Line</source>
        <translation>التمرير لأعلى سطرًا واحدًا</translation>
    </message>
    <message>
        <source>Scroll Down One Line</source>
        <translation>التمرير لأسفل سطرًا واحدًا</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>الصفحة التالية</translation>
    </message>
    <message>
        <source>Include timestamps when saving</source>
        <translation>تضمين الطوابع الزمنية عند الحفظ</translation>
    </message>
    <message>
        <source>Save TXT</source>
        <translation>حفظ TXT</translation>
    </message>
    <message>
        <source>Save SRT</source>
        <translation>حفظ SRT</translation>
    </message>
    <message>
        <source>Save DOCX</source>
        <translation>حفظ DOCX</translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation>تعذرت الكتابة في الملف: %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>No subtitle data available.</source>
        <translation>لا تتوفر بيانات ترجمة.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>تم</translation>
    </message>
    <message>
        <source>Save as TXT</source>
        <translation>حفظ بتنسيق TXT</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>ملفات نصية (*.txt)</translation>
    </message>
    <message>
        <source>TXT file saved to:
%1</source>
        <translation>تم حفظ ملف TXT في:
%1</translation>
    </message>
    <message>
        <source>Save as SRT</source>
        <translation>حفظ بتنسيق SRT</translation>
    </message>
    <message>
        <source>SRT Subtitle Files (*.srt)</source>
        <translation>ملفات ترجمة SRT (*.srt)</translation>
    </message>
    <message>
        <source>SRT file saved to:
%1</source>
        <translation>تم حفظ ملف SRT في:
%1</translation>
    </message>
    <message>
        <source>Save as DOCX</source>
        <translation>حفظ بتنسيق DOCX</translation>
    </message>
    <message>
        <source>DOCX Files (*.docx)</source>
        <translation>ملفات DOCX (*.docx)</translation>
    </message>
    <message>
        <source>DOCX file saved to:
%1</source>
        <translation>تم حفظ ملف DOCX في:
%1</translation>
    </message>
</context>
<context>
    <name>MCsUserOpLogManager</name>
    <message>
        <source>Schedule</source>
        <translation>مجدول</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>يدوي</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>أساسي</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>غير معروف</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>الآن</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>منذ %n يوم</numerusform>
            <numerusform>منذ يوم واحد</numerusform>
            <numerusform>منذ يومين</numerusform>
            <numerusform>منذ %n أيام</numerusform>
            <numerusform>منذ %n يومًا</numerusform>
            <numerusform>منذ %n يوم</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>منذ %n ساعة</numerusform>
            <numerusform>منذ ساعة واحدة</numerusform>
            <numerusform>منذ ساعتين</numerusform>
            <numerusform>منذ %n ساعات</numerusform>
            <numerusform>منذ %n ساعة</numerusform>
            <numerusform>منذ %n ساعة</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>منذ %n دقيقة</numerusform>
            <numerusform>منذ دقيقة واحدة</numerusform>
            <numerusform>منذ دقيقتين</numerusform>
            <numerusform>منذ %n دقائق</numerusform>
            <numerusform>منذ %n دقيقة</numerusform>
            <numerusform>منذ %n دقيقة</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsVoiceToTextLink</name>
    <message>
        <source>Voice-to-Text Initialization Failed</source>
        <translation>فشلت تهيئة تحويل الصوت إلى نص</translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed! Reason:
</source>
        <translation>فشلت تهيئة تحويل الصوت إلى نص! السبب:
</translation>
    </message>
    <message>
        <source>Initializing Voice-to-Text model, please wait...</source>
        <translation>جارٍ تهيئة نموذج تحويل الكلام إلى نص، يرجى الانتظار...</translation>
    </message>
    <message>
        <source>Closing Voice to Text engine, please wait...</source>
        <translation>جارٍ إغلاق محرك تحويل الكلام إلى نص، يرجى الانتظار...</translation>
    </message>
</context>
<context>
    <name>MCsWhisperModelSelectDialog</name>
    <message>
        <source>Select a Voice to Text Model to download</source>
        <translation>تحديد نموذج لتحويل الصوت إلى نص لتنزيله</translation>
    </message>
    <message>
        <source>Please select a Voice to Text model to download:</source>
        <translation>يرجى تحديد نموذج لتحويل الصوت إلى نص لتنزيله:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>أساسي</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>متوسط</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>الأفضل</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mic</source>
        <translation>ميكروفون</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>مكبر الصوت</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Download failed: </source>
        <translation>فشل التنزيل: </translation>
    </message>
    <message>
        <source>Success</source>
        <translation>نجاح</translation>
    </message>
    <message>
        <source>Download completed! Average speed: %1 KB/s</source>
        <translation>اكتمل التنزيل! متوسط السرعة: %1 KB/s</translation>
    </message>
</context>
<context>
    <name>aboutdlg</name>
    <message>
        <source>Contact Us</source>
        <translation>اتصل بنا</translation>
    </message>
    <message>
        <source>About us</source>
        <translation>من نحن</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>الإصدار: </translation>
    </message>
    <message>
        <source>Recording made simple for everyone.</source>
        <translation>التسجيل أصبح سهلاً للجميع.</translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation>الصفحة الرئيسية:</translation>
    </message>
    <message>
        <source>Support Center:</source>
        <translation>مركز الدعم:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
</TS>
