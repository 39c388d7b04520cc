<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>MCsMainWindow</name>
    <message>
        <source>Vasko Tallowick</source>
        <translation>Vasko Tallowick</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>群組</translation>
    </message>
    <message>
        <source>Task: </source>
        <translation>任務： </translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>篩選：</translation>
    </message>
    <message>
        <source>Tasks: 0</source>
        <translation>任務：0</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>活動記錄：</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Next Run</source>
        <translation>下次執行</translation>
    </message>
    <message>
        <source>Last Run Status</source>
        <translation>上次執行狀態</translation>
    </message>
    <message>
        <source>Note: To run the program, stay signed in to your account and make sure your computer is set not to lock automatically.</source>
        <translation>注意：要執行程式，請保持登入您的帳戶，並確認電腦設定為不自動鎖定。</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Manages the scheduled tasks of one task type.</source>
        <translation>管理某一任務類型的排程任務。</translation>
    </message>
    <message>
        <source>task type</source>
        <translation>任務類型</translation>
    </message>
    <message>
        <source>language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Program display name</source>
        <translation>程式顯示名稱</translation>
    </message>
    <message>
        <source>Program executable path</source>
        <translation>程式執行檔路徑</translation>
    </message>
    <message>
        <source>Program parameter json path</source>
        <translation>程式參數 JSON 檔案路徑</translation>
    </message>
    <message>
        <source>program name</source>
        <translation>程式名稱</translation>
    </message>
    <message>
        <source>program path</source>
        <translation>程式路徑</translation>
    </message>
    <message>
        <source>Missing required arguments: %1</source>
        <translation>缺少必要的參數：%1</translation>
    </message>
    <message>
        <source>task type error!</source>
        <translation>任務類型錯誤！</translation>
    </message>
    <message>
        <source>Program parameter JSON file not found!</source>
        <translation>未找到程式參數 JSON 檔案！</translation>
    </message>
    <message>
        <source>Failed to open program parameter JSON file!</source>
        <translation>無法開啟程式參數 JSON 檔案！</translation>
    </message>
    <message>
        <source>Program parameter JSON file is empty!</source>
        <translation>程式參數 JSON 檔案為空！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Program parameter JSON file is too large!</source>
        <translation>程式參數 JSON 檔案過大!</translation>
    </message>
    <message>
        <source>it is not valid JSON (%1)</source>
        <translation>它不是有效的 JSON(%1)</translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation>它不是 JSON 物件</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>「%1」的值既不是文字、數字,也不是 true 或 false</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>「%1」的預設值既不是文字、數字,也不是 true 或 false</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot; are not a list of texts</source>
        <translation>「%1」的選項不是文字清單</translation>
    </message>
    <message>
        <source>The program parameter file is not used, so the task dialogs offer the task type&apos;s own defaults: %1</source>
        <translation>未使用程式參數檔案,因此工作對話方塊提供工作類型本身的預設值:%1</translation>
    </message>
    <message>
        <source>Program parameters</source>
        <translation>程式參數</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot;</source>
        <translation>「%1」的預設值</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot;</source>
        <translation>「%1」的選項</translation>
    </message>
    <message>
        <source>The task dialogs use only part of the program parameter file.

Used: %1

Not used: %2</source>
        <translation>工作對話方塊只使用程式參數檔案的一部分。

已使用:%1

未使用:%2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>All Types</source>
        <translation>所有類型</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsDynamicFormWidget</name>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ 程式參數</translation>
    </message>
    <message>
        <source>Audio Source</source>
        <translation>音訊來源</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>音訊位元率</translation>
    </message>
    <message>
        <source>Audio Sample Rate</source>
        <translation>音訊取樣率</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>聲道</translation>
    </message>
    <message>
        <source>Enable VBR if supported</source>
        <translation>支援時啟用 VBR</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>輸出格式</translation>
    </message>
    <message>
        <source>Screen Index</source>
        <translation>螢幕編號</translation>
    </message>
    <message>
        <source>Capture Audio</source>
        <translation>擷取音訊</translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation>視訊品質</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>畫面更新率 (FPS)</translation>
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
        <translation>未連線</translation>
    </message>
    <message>
        <source>Enable All Tasks</source>
        <translation>啟用所有任務</translation>
    </message>
    <message>
        <source>Disable All Tasks</source>
        <translation>停用所有任務</translation>
    </message>
    <message>
        <source>Trigger All Tasks</source>
        <translation>觸發所有任務</translation>
    </message>
    <message>
        <source>Delete All Tasks</source>
        <translation>刪除所有任務</translation>
    </message>
    <message>
        <source>Connecting to scheduler service...</source>
        <translation>正在連線排程服務...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>正在連線</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting to scheduler service...</source>
        <translation>連線已中斷。正在重新連線排程服務...</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>連線中斷</translation>
    </message>
    <message>
        <source>Connecting to scheduler service (attempt %1 of %2)...</source>
        <translation>正在連線排程服務（第 %1 次，共 %2 次）...</translation>
    </message>
    <message>
        <source>Unable to connect to the scheduler service because multiple manager instances are running. Please close the other scheduler managers first.</source>
        <translation>由於有多個管理員執行個體正在執行，無法連線到排程服務。請先關閉其他排程管理員。</translation>
    </message>
    <message>
        <source>connected to deamon failed! (attempt %1 of %2) reason = </source>
        <translation>連線常駐程式失敗！（第 %1 次，共 %2 次）原因 = </translation>
    </message>
    <message>
        <source>[WARN] Initial connection failed, attempting to start service...</source>
        <translation>[WARN] 初始連線失敗，正在嘗試啟動服務...</translation>
    </message>
    <message>
        <source>Scheduler service is installed but failed to start.

Please check system logs or reinstall the service.</source>
        <translation>排程服務已安裝，但啟動失敗。

請檢查系統記錄或重新安裝服務。</translation>
    </message>
    <message>
        <source>Scheduler service is not installed.

Please reinstall the service and restart the application.</source>
        <translation>排程服務未安裝。

請重新安裝服務並重新啟動應用程式。</translation>
    </message>
    <message>
        <source>Waiting for service to start...</source>
        <translation>正在等待服務啟動...</translation>
    </message>
    <message>
        <source>Reconnecting to scheduler service (attempt %1 of %2)...</source>
        <translation>正在重新連線排程服務（第 %1 次，共 %2 次）...</translation>
    </message>
    <message>
        <source>Unable to connect to scheduler service after multiple attempts.

Please ensure the service is running correctly and try again.</source>
        <translation>多次嘗試後仍無法連線到排程服務。

請確保服務執行正常，然後重試。</translation>
    </message>
    <message>
        <source>Service Error</source>
        <translation>服務錯誤</translation>
    </message>
    <message>
        <source>The scheduler service is not running and cannot be started: no service manager is available for this user.
%1

Start the scheduler service (%2) and press Retry, or close the application.</source>
        <translation>排程服務未執行且無法啟動：此使用者沒有可用的服務管理員。
%1

請啟動排程服務 (%2) 後按「重試」，或關閉應用程式。</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已連線</translation>
    </message>
    <message>
        <source>[WARN] Connection lost, attempting to reconnect...</source>
        <translation>[WARN] 連線已中斷，正在嘗試重新連線...</translation>
    </message>
    <message>
        <source>[INFO] Reconnection attempt %1 of %2...</source>
        <translation>[INFO] 第 %1 次重新連線嘗試，共 %2 次...</translation>
    </message>
    <message>
        <source>Reconnecting (%1/%2)...</source>
        <translation>正在重新連線 (%1/%2)...</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting...
Attempt %1 of %2</source>
        <translation>連線已中斷。正在重新連線...
第 %1 次嘗試，共 %2 次</translation>
    </message>
    <message>
        <source>Connection to scheduler service was lost and could not be restored.

The application will now close.</source>
        <translation>與排程服務的連線已中斷且無法恢復。

應用程式即將關閉。</translation>
    </message>
    <message>
        <source>Not scheduled</source>
        <translation>未排程</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>已逾期</translation>
    </message>
    <message>
        <source>%1s left</source>
        <translation>剩餘 %1 秒</translation>
    </message>
    <message>
        <source>%1m %2s left</source>
        <translation>剩餘 %1 分 %2 秒</translation>
    </message>
    <message>
        <source>%1h %2m left</source>
        <translation>剩餘 %1 小時 %2 分</translation>
    </message>
    <message>
        <source>%1d %2h left</source>
        <translation>剩餘 %1 天 %2 小時</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>逾時</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>正在執行</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已停用</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已啟用</translation>
    </message>
    <message>
        <source>Tasks: %1</source>
        <translation>任務：%1</translation>
    </message>
    <message>
        <source> (in %1)</source>
        <translation> (群組：%1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>未選擇</translation>
    </message>
    <message>
        <source>Please select a task to edit.</source>
        <translation>請選擇要編輯的任務。</translation>
    </message>
    <message>
        <source>Please select a task to delete.</source>
        <translation>請選擇要刪除的任務。</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>確認刪除</translation>
    </message>
    <message>
        <source>Are you sure you want to delete task &apos;%1&apos;?</source>
        <translation>確定要刪除任務「%1」嗎？</translation>
    </message>
    <message>
        <source>Delete Error</source>
        <translation>刪除錯誤</translation>
    </message>
    <message>
        <source>Failed to delete task.</source>
        <translation>刪除任務失敗。</translation>
    </message>
    <message>
        <source>Please select a task to trigger.</source>
        <translation>請選擇要觸發的任務。</translation>
    </message>
    <message>
        <source>Trigger Error</source>
        <translation>觸發錯誤</translation>
    </message>
    <message>
        <source>Failed to trigger task.</source>
        <translation>觸發任務失敗。</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; is queued: it runs when the running task of its type has ended.</source>
        <translation>任務「%1」已排入佇列：將在同類型正在執行的任務結束後執行。</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; started.</source>
        <translation>任務「%1」已啟動。</translation>
    </message>
    <message>
        <source>Toggle Error</source>
        <translation>切換錯誤</translation>
    </message>
    <message>
        <source>Failed to toggle task status.</source>
        <translation>切換任務狀態失敗。</translation>
    </message>
    <message>
        <source>Task Runs</source>
        <translation>任務執行歷程</translation>
    </message>
    <message>
        <source>Task runs view not yet implemented.</source>
        <translation>任務執行歷程檢視尚未實作。</translation>
    </message>
    <message>
        <source>Task Logs</source>
        <translation>任務記錄</translation>
    </message>
    <message>
        <source>Task logs view not yet implemented.</source>
        <translation>任務記錄檢視尚未實作。</translation>
    </message>
    <message>
        <source>Export Logs</source>
        <translation>匯出記錄</translation>
    </message>
    <message>
        <source>Log export not yet implemented.</source>
        <translation>記錄匯出尚未實作。</translation>
    </message>
    <message>
        <source>Please select a group to edit.</source>
        <translation>請選擇要編輯的群組。</translation>
    </message>
    <message>
        <source>Cannot Edit</source>
        <translation>無法編輯</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be edited.</source>
        <translation>「未群組」群組無法編輯。</translation>
    </message>
    <message>
        <source>Please select a group to delete.</source>
        <translation>請選擇要刪除的群組。</translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation>無法刪除</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be deleted.</source>
        <translation>「未群組」群組無法刪除。</translation>
    </message>
    <message>
        <source>Are you sure you want to delete group &apos;%1&apos;?
Tasks in this group will be moved to &apos;Ungrouped&apos;.</source>
        <translation>確定要刪除群組「%1」嗎？
該群組中的任務將移至「未群組」。</translation>
    </message>
    <message>
        <source>Failed to delete group.</source>
        <translation>刪除群組失敗。</translation>
    </message>
    <message>
        <source>Select Type</source>
        <translation>選擇類型</translation>
    </message>
    <message>
        <source>Please select a specific task type from the filter before creating a group.</source>
        <translation>建立群組前，請先在篩選器中選擇具體的任務類型。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Failed to enable all tasks in group.</source>
        <translation>啟用群組中的所有任務失敗。</translation>
    </message>
    <message>
        <source>Failed to disable all tasks in group.</source>
        <translation>停用群組中的所有任務失敗。</translation>
    </message>
    <message>
        <source>Failed to trigger all tasks in group.</source>
        <translation>觸發群組中的所有任務失敗。</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all tasks in this group?</source>
        <translation>確定要刪除此群組中的所有任務嗎？</translation>
    </message>
    <message>
        <source>Failed to delete all tasks in group.</source>
        <translation>刪除群組中的所有任務失敗。</translation>
    </message>
    <message>
        <source>Failed to move task to group &apos;%1&apos;.</source>
        <translation>無法將任務移至群組「%1」。</translation>
    </message>
    <message>
        <source>Failed to move task to group.</source>
        <translation>無法將任務移至群組。</translation>
    </message>
    <message>
        <source>No Tasks Found</source>
        <translation>未找到任務</translation>
    </message>
    <message>
        <source>No scheduled tasks were found.

Would you like to create one now?</source>
        <translation>未找到任何排程任務。

是否立即建立一個？</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; created</source>
        <translation>已建立任務「%1」</translation>
    </message>
    <message>
        <source> (schedule: %1)</source>
        <translation> (排程：%1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; updated</source>
        <translation>已更新任務「%1」</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; deleted</source>
        <translation>已刪除任務「%1」</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; enabled</source>
        <translation>已啟用任務「%1」</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; disabled</source>
        <translation>已停用任務「%1」</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution started</source>
        <translation>任務「%1」已開始執行</translation>
    </message>
    <message>
        <source> (run: %1)</source>
        <translation> (執行：%1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; completed successfully</source>
        <translation>任務「%1」已成功完成</translation>
    </message>
    <message>
        <source> (exit: %1)</source>
        <translation> (結束代碼：%1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution failed</source>
        <translation>任務「%1」執行失敗</translation>
    </message>
    <message>
        <source> - %1</source>
        <translation> - %1</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution timed out</source>
        <translation>任務「%1」執行逾時</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution cancelled</source>
        <translation>任務「%1」執行已取消</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: completed successfully</source>
        <translation>任務「%1」的延遲回報：已成功完成</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution failed</source>
        <translation>任務「%1」的延遲回報：執行失敗</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution timed out</source>
        <translation>任務「%1」的延遲回報：執行逾時</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution cancelled</source>
        <translation>任務「%1」的延遲回報：執行已取消</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: %2</source>
        <translation>任務「%1」的延遲回報：%2</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; created</source>
        <translation>已建立群組「%1」</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; updated</source>
        <translation>已更新群組「%1」</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; deleted</source>
        <translation>已刪除群組「%1」</translation>
    </message>
    <message>
        <source>%1 on &apos;%2&apos;</source>
        <translation>%1：「%2」</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>未連線</translation>
    </message>
    <message>
        <source>Cannot refresh audit log because not connected to the service.</source>
        <translation>未連線到服務，無法重新整理稽核記錄。</translation>
    </message>
    <message>
        <source>Specified Time</source>
        <translation>指定時間</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>每週</translation>
    </message>
    <message>
        <source>Monitor App</source>
        <translation>監視應用程式</translation>
    </message>
    <message>
        <source>Monitor Folder</source>
        <translation>監視資料夾</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>未群組</translation>
    </message>
    <message numerus="yes">
        <source>Failed to move %n task(s) to group &apos;%1&apos;.</source>
        <translation>
            <numerusform>無法將 %n 個任務移至群組「%1」。</numerusform>
        </translation>
    </message>
    <message>
        <source>the service is busy with a database backup or restore</source>
        <translation>服務正在備份或還原資料庫</translation>
    </message>
    <message>
        <source>the service did not answer in time</source>
        <translation>服務未及時回應</translation>
    </message>
    <message>
        <source>Task list not refreshed: %1</source>
        <translation>任務清單未重新整理：%1</translation>
    </message>
    <message>
        <source>Group list not refreshed: %1</source>
        <translation>群組清單未重新整理：%1</translation>
    </message>
    <message>
        <source>Activity log not refreshed: %1</source>
        <translation>活動記錄未重新整理：%1</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskDialog</name>
    <message>
        <source>Create Task</source>
        <translation>建立任務</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>編輯任務</translation>
    </message>
    <message>
        <source>Task Status : </source>
        <translation>任務狀態： </translation>
    </message>
    <message>
        <source>ON</source>
        <translation>開</translation>
    </message>
    <message>
        <source>📋 Basic Information</source>
        <translation>📋 基本資訊</translation>
    </message>
    <message>
        <source>Task Name (*):</source>
        <translation>任務名稱 (*)：</translation>
    </message>
    <message>
        <source>Program Name (*):</source>
        <translation>程式名稱 (*)：</translation>
    </message>
    <message>
        <source>Target Program (*):</source>
        <translation>目標程式 (*)：</translation>
    </message>
    <message>
        <source>Task Type (*):</source>
        <translation>任務類型 (*)：</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>群組：</translation>
    </message>
    <message>
        <source>💾 Output Settings</source>
        <translation>💾 輸出設定</translation>
    </message>
    <message>
        <source>Use Default Output</source>
        <translation>使用預設輸出</translation>
    </message>
    <message>
        <source>Custom Output</source>
        <translation>自訂輸出</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>瀏覽...</translation>
    </message>
    <message>
        <source>Custom Folder:</source>
        <translation>自訂資料夾：</translation>
    </message>
    <message>
        <source>File Name Pattern:</source>
        <translation>檔名模式：</translation>
    </message>
    <message>
        <source>🚀 Action Before Auto Start</source>
        <translation>🚀 自動啟動前的操作</translation>
    </message>
    <message>
        <source>Run Program:</source>
        <translation>執行程式：</translation>
    </message>
    <message>
        <source>e.g., </source>
        <translation>例如： </translation>
    </message>
    <message>
        <source>Open URL:</source>
        <translation>開啟網址：</translation>
    </message>
    <message>
        <source>After completing the above steps, wait for a while for the data or page to load completely :</source>
        <translation>完成上述步驟後，等待一段時間，讓資料或頁面完全載入：</translation>
    </message>
    <message>
        <source>Wait for :</source>
        <translation>等待：</translation>
    </message>
    <message>
        <source>⏰ Start Target Program On</source>
        <translation>⏰ 目標程式啟動時機</translation>
    </message>
    <message>
        <source>📅 Specified Time</source>
        <translation>📅 指定時間</translation>
    </message>
    <message>
        <source>🔁 Every Day</source>
        <translation>🔁 每天</translation>
    </message>
    <message>
        <source>📆 Every Week</source>
        <translation>📆 每週</translation>
    </message>
    <message>
        <source>🖥️ Monitor App</source>
        <translation>🖥️ 監視應用程式</translation>
    </message>
    <message>
        <source>📁 Monitor Folder</source>
        <translation>📁 監視資料夾</translation>
    </message>
    <message>
        <source>Specified Date/Time(*):</source>
        <translation>指定日期/時間 (*)：</translation>
    </message>
    <message>
        <source>Daily Time (HH:MM:SS) *:</source>
        <translation>每日時間 (HH:MM:SS) *：</translation>
    </message>
    <message>
        <source>Select Days (*):</source>
        <translation>選擇星期 (*)：</translation>
    </message>
    <message>
        <source>Weekly Time (HH:MM:SS) *:</source>
        <translation>每週時間 (HH:MM:SS) *：</translation>
    </message>
    <message>
        <source>Monitor Program (*):</source>
        <translation>監視程式 (*)：</translation>
    </message>
    <message>
        <source>Monitor Folder (*):</source>
        <translation>監視資料夾 (*)：</translation>
    </message>
    <message>
        <source>e.g., .mp4,.avi,.mkv</source>
        <translation>例如：.mp4,.avi,.mkv</translation>
    </message>
    <message>
        <source>File Extensions (*):</source>
        <translation>副檔名 (*)：</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop Condition</source>
        <translation>⏹️ 自動停止條件</translation>
    </message>
    <message>
        <source>🚫 None</source>
        <translation>🚫 無</translation>
    </message>
    <message>
        <source>⏱️ By Duration</source>
        <translation>⏱️ 依時長</translation>
    </message>
    <message>
        <source>💾 By File Size</source>
        <translation>💾 依檔案大小</translation>
    </message>
    <message>
        <source>🕐 At Time</source>
        <translation>🕐 在指定時間</translation>
    </message>
    <message>
        <source>Duration (*):</source>
        <translation>時長 (*)：</translation>
    </message>
    <message>
        <source>Task File(s) Size (*):</source>
        <translation>任務檔案大小 (*)：</translation>
    </message>
    <message>
        <source>Stop At Time (*):</source>
        <translation>停止時間 (*)：</translation>
    </message>
    <message>
        <source>🏁 Action After Auto Stop</source>
        <translation>🏁 自動停止後的操作</translation>
    </message>
    <message>
        <source>❌ Close Program</source>
        <translation>❌ 關閉程式</translation>
    </message>
    <message>
        <source>🔌 Shutdown Computer</source>
        <translation>🔌 關閉電腦</translation>
    </message>
    <message>
        <source>🖥️ Display Mode</source>
        <translation>🖥️ 顯示模式</translation>
    </message>
    <message>
        <source>👁️ Show</source>
        <translation>👁️ 顯示</translation>
    </message>
    <message>
        <source>🔽 Minimize</source>
        <translation>🔽 最小化</translation>
    </message>
    <message>
        <source>🙈 Hide</source>
        <translation>🙈 隱藏</translation>
    </message>
    <message>
        <source>Test Task</source>
        <translation>測試任務</translation>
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
        <translation>自訂</translation>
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
        <translation>可用的格式變數：

[YYYY-MM-DD] - 日期（例如 2024-03-15）
[hh-mm-ss] - 時間（例如 14-30-45）
[TaskName] - 工作名稱
[Counter] - 自動遞增計數器

不含 [Counter] 的檔名結尾會新增一個四位數字。

範例：[YYYY-MM-DD][hh-mm-ss]_[TaskName]
結果：[2024-03-15][14-30-45]_MyTask_0000.mp3</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>未群組</translation>
    </message>
    <message>
        <source>📋 Basic Info</source>
        <translation>📋 基本資訊</translation>
    </message>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ 程式參數</translation>
    </message>
    <message>
        <source>💾 Output</source>
        <translation>💾 輸出</translation>
    </message>
    <message>
        <source>🚀 Before Start</source>
        <translation>🚀 啟動前</translation>
    </message>
    <message>
        <source>⏰ Start Target Program</source>
        <translation>⏰ 啟動目標程式</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop</source>
        <translation>⏹️ 自動停止</translation>
    </message>
    <message>
        <source>🏁 After Stop</source>
        <translation>🏁 停止後</translation>
    </message>
    <message>
        <source>🖥️ Display</source>
        <translation>🖥️ 顯示</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>關</translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation>選擇程式</translation>
    </message>
    <message>
        <source>Select Program to Monitor</source>
        <translation>選擇要監視的程式</translation>
    </message>
    <message>
        <source>Select Folder to Monitor</source>
        <translation>選擇要監視的資料夾</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>選擇輸出資料夾</translation>
    </message>
    <message>
        <source>File Name Pattern Help</source>
        <translation>檔名模式說明</translation>
    </message>
    <message>
        <source>Critical Error!</source>
        <translation>嚴重錯誤！</translation>
    </message>
    <message>
        <source>Task type mismatch!</source>
        <translation>任務類型不符！</translation>
    </message>
    <message>
        <source>Task type not accepted!</source>
        <translation>不接受該任務類型！</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>驗證錯誤</translation>
    </message>
    <message>
        <source>Task name is required.</source>
        <translation>任務名稱為必填。</translation>
    </message>
    <message>
        <source>Program name is required.</source>
        <translation>程式名稱為必填。</translation>
    </message>
    <message>
        <source>Target program is required.</source>
        <translation>目標程式為必填。</translation>
    </message>
    <message>
        <source>Task type is required.</source>
        <translation>任務類型為必填。</translation>
    </message>
    <message>
        <source>Specified date/time must be in the future.</source>
        <translation>指定的日期/時間必須晚於目前時間。</translation>
    </message>
    <message>
        <source>At least one weekday must be selected for EveryWeek mode.</source>
        <translation>「每週」模式下必須至少選擇一個星期。</translation>
    </message>
    <message>
        <source>Monitor program is required for monitorApp mode.</source>
        <translation>「監視應用程式」模式下必須指定監視程式。</translation>
    </message>
    <message>
        <source>Monitor folder path is required for monitorFolder mode.</source>
        <translation>「監視資料夾」模式下必須指定監視資料夾路徑。</translation>
    </message>
    <message>
        <source>File extensions are required for monitorFolder mode.</source>
        <translation>「監視資料夾」模式下必須指定副檔名。</translation>
    </message>
    <message>
        <source>Stop time must be in the future.</source>
        <translation>停止時間必須晚於目前時間。</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>連線錯誤</translation>
    </message>
    <message>
        <source>Not connected to daemon. Please connect first.</source>
        <translation>未連線到常駐程式。請先連線。</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Task created successfully.</source>
        <translation>任務建立成功。</translation>
    </message>
    <message>
        <source>Task updated successfully.</source>
        <translation>任務更新成功。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Failed to save task. reason : </source>
        <translation>儲存任務失敗。原因： </translation>
    </message>
    <message>
        <source>Programs (*)</source>
        <translation>程式 (*)</translation>
    </message>
    <message numerus="yes">
        <source> second(s)</source>
        <translation>
            <numerusform> 秒</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> minute(s)</source>
        <translation>
            <numerusform> 分鐘</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>週一</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>週二</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>週三</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>週四</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>週五</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>週六</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>週日</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskTableWidget</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n 個任務</numerusform>
        </translation>
    </message>
</context>
</TS>
