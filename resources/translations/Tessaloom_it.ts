<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>MCsMainWindow</name>
    <message>
        <source>Vasko Tallowick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: To run the program, sign in to your Windows account and make sure your PC is set not to lock automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasks: 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Manages the scheduled tasks of one task type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>task type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program executable path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program parameter json path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>program name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>program path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing required arguments: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>task type error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program parameter JSON file not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open program parameter JSON file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program parameter JSON file is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>All Types</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsDynamicFormWidget</name>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsMainWindow</name>
    <message>
        <source>Vasko Task Scheduler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable All Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable All Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger All Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to scheduler service...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting to scheduler service...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to scheduler service (attempt %1 of %2)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect to the scheduler service because multiple manager instances are running. Please close the other scheduler managers first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connected to deamon failed! (attempt %1 of %2) reason = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[WARN] Initial connection failed, attempting to start service...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduler service is installed but failed to start.

Please check system logs or reinstall the service.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduler service is not installed.

Please reinstall the service and restart the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for service to start...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting to scheduler service (attempt %1 of %2)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect to scheduler service after multiple attempts.

Please ensure the service is running correctly and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scheduler service is not running and cannot be started: no service manager is available for this user.
%1

Start the scheduler service (Kestrine --console) and press Retry, or close the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[WARN] Connection lost, attempting to reconnect...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[INFO] Reconnection attempt %1 of %2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting (%1/%2)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting...
Attempt %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to scheduler service was lost and could not be restored.

The application will now close.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not scheduled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1s left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m %2s left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h %2m left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1d %2h left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasks: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (in %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a task to edit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a task to delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete task &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete task.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a task to trigger.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to trigger task.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; is queued: it runs when the running task of its type has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to toggle task status.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task Runs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task runs view not yet implemented.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task logs view not yet implemented.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log export not yet implemented.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a group to edit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be edited.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a group to delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete group &apos;%1&apos;?
Tasks in this group will be moved to &apos;Ungrouped&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a specific task type from the filter before creating a group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to enable all tasks in group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to disable all tasks in group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to trigger all tasks in group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete all tasks in this group?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete all tasks in group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to move task to group &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to move %1 tasks to group &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to move task to group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Tasks Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No scheduled tasks were found.

Would you like to create one now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (schedule: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (run: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; completed successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (exit: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot refresh audit log because not connected to the service.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskDialog</name>
    <message>
        <source>Create Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task Status : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>📋 Basic Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task Name (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program Name (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target Program (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task Type (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>💾 Output Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Default Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name Pattern:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🚀 Action Before Auto Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Program:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g., </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After completing the above steps, wait for a while for the data or page to load completely :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait for :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>⏰ Start Target Program On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>📅 Specified Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🔁 Every Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>📆 Every Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🖥️ Monitor App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>📁 Monitor Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specified Date/Time(*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily Time (HH:MM:SS) *:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Days (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekly Time (HH:MM:SS) *:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor Program (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor Folder (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g., .mp4,.avi,.mkv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Extensions (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>⏹️ Auto Stop Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🚫 None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>⏱️ By Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>💾 By File Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🕐 At Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task File(s) Size (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop At Time (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🏁 Action After Auto Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>❌ Close Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🔌 Shutdown Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🖥️ Display Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>👁️ Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🔽 Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🙈 Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ostrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purlwave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available format variables:

[YYYY-MM-DD] - Date (e.g., 2024-03-15)
[hh-mm-ss] - Time (e.g., 14-30-45)

A four-digit number is added to every file name.

Example: [YYYY-MM-DD][hh-mm-ss]
Result: [2024-03-15][14-30-45]_0001.mp3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>📋 Basic Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>💾 Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🚀 Before Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>⏰ Start Target Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>⏹️ Auto Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🏁 After Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🖥️ Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executable Files (*.exe);;All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Program to Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Folder to Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name Pattern Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical Error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task type mismatch!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task type not accepted!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task name is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program name is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target program is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task type is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specified date/time must be in the future.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least one weekday must be selected for EveryWeek mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor program is required for monitorApp mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor folder path is required for monitorFolder mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File extensions are required for monitorFolder mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop time must be in the future.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected to daemon. Please connect first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task created successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task updated successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save task. reason : </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskTableWidget</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
</TS>
