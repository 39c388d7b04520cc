<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MCsMainWindow</name>
    <message>
        <source>Vasko Tallowick</source>
        <translation>Vasko Tallowick</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Task: </source>
        <translation>Task: </translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Tasks: 0</source>
        <translation>Tasks: 0</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>Activity Log:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Next Run</source>
        <translation>Next Run</translation>
    </message>
    <message>
        <source>Last Run Status</source>
        <translation>Last Run Status</translation>
    </message>
    <message>
        <source>Note: To run the program, stay signed in to your account and make sure your computer is set not to lock automatically.</source>
        <translation>Note: To run the program, stay signed in to your account and make sure your computer is set not to lock automatically.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Manages the scheduled tasks of one task type.</source>
        <translation>Manages the scheduled tasks of one task type.</translation>
    </message>
    <message>
        <source>task type</source>
        <translation>task type</translation>
    </message>
    <message>
        <source>language</source>
        <translation>language</translation>
    </message>
    <message>
        <source>Program display name</source>
        <translation>Program display name</translation>
    </message>
    <message>
        <source>Program executable path</source>
        <translation>Program executable path</translation>
    </message>
    <message>
        <source>Program parameter json path</source>
        <translation>Program parameter json path</translation>
    </message>
    <message>
        <source>program name</source>
        <translation>program name</translation>
    </message>
    <message>
        <source>program path</source>
        <translation>program path</translation>
    </message>
    <message>
        <source>Missing required arguments: %1</source>
        <translation>Missing required arguments: %1</translation>
    </message>
    <message>
        <source>task type error!</source>
        <translation>task type error!</translation>
    </message>
    <message>
        <source>Program parameter JSON file not found!</source>
        <translation>Program parameter JSON file not found!</translation>
    </message>
    <message>
        <source>Failed to open program parameter JSON file!</source>
        <translation>Failed to open program parameter JSON file!</translation>
    </message>
    <message>
        <source>Program parameter JSON file is empty!</source>
        <translation>Program parameter JSON file is empty!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Program parameter JSON file is too large!</source>
        <translation>Program parameter JSON file is too large!</translation>
    </message>
    <message>
        <source>it is not valid JSON (%1)</source>
        <translation>it is not valid JSON (%1)</translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation>it is not a JSON object</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>the value of &quot;%1&quot; is neither a text, a number nor true or false</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>the default value of &quot;%1&quot; is neither a text, a number nor true or false</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot; are not a list of texts</source>
        <translation>the options of &quot;%1&quot; are not a list of texts</translation>
    </message>
    <message>
        <source>The program parameter file is not used, so the task dialogs offer the task type&apos;s own defaults: %1</source>
        <translation>The program parameter file is not used, so the task dialogs offer the task type&apos;s own defaults: %1</translation>
    </message>
    <message>
        <source>Program parameters</source>
        <translation>Program parameters</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot;</source>
        <translation>the default value of &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot;</source>
        <translation>the options of &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The task dialogs use only part of the program parameter file.

Used: %1

Not used: %2</source>
        <translation>The task dialogs use only part of the program parameter file.

Used: %1

Not used: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>All Types</source>
        <translation>All Types</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsDynamicFormWidget</name>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ Program Parameters</translation>
    </message>
    <message>
        <source>Audio Source</source>
        <translation>Audio Source</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Audio Bitrate</translation>
    </message>
    <message>
        <source>Audio Sample Rate</source>
        <translation>Audio Sample Rate</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>Enable VBR if supported</source>
        <translation>Enable VBR if supported</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Output format</translation>
    </message>
    <message>
        <source>Screen Index</source>
        <translation>Screen Index</translation>
    </message>
    <message>
        <source>Capture Audio</source>
        <translation>Capture Audio</translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation>Video Quality</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>Frame Rate (FPS)</translation>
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
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Enable All Tasks</source>
        <translation>Enable All Tasks</translation>
    </message>
    <message>
        <source>Disable All Tasks</source>
        <translation>Disable All Tasks</translation>
    </message>
    <message>
        <source>Trigger All Tasks</source>
        <translation>Trigger All Tasks</translation>
    </message>
    <message>
        <source>Delete All Tasks</source>
        <translation>Delete All Tasks</translation>
    </message>
    <message>
        <source>Connecting to scheduler service...</source>
        <translation>Connecting to scheduler service...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting to scheduler service...</source>
        <translation>Connection lost. Reconnecting to scheduler service...</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>Connection Lost</translation>
    </message>
    <message>
        <source>Connecting to scheduler service (attempt %1 of %2)...</source>
        <translation>Connecting to scheduler service (attempt %1 of %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to the scheduler service because multiple manager instances are running. Please close the other scheduler managers first.</source>
        <translation>Unable to connect to the scheduler service because multiple manager instances are running. Please close the other scheduler managers first.</translation>
    </message>
    <message>
        <source>connected to deamon failed! (attempt %1 of %2) reason = </source>
        <translation>connected to deamon failed! (attempt %1 of %2) reason = </translation>
    </message>
    <message>
        <source>[WARN] Initial connection failed, attempting to start service...</source>
        <translation>[WARN] Initial connection failed, attempting to start service...</translation>
    </message>
    <message>
        <source>Scheduler service is installed but failed to start.

Please check system logs or reinstall the service.</source>
        <translation>Scheduler service is installed but failed to start.

Please check system logs or reinstall the service.</translation>
    </message>
    <message>
        <source>Scheduler service is not installed.

Please reinstall the service and restart the application.</source>
        <translation>Scheduler service is not installed.

Please reinstall the service and restart the application.</translation>
    </message>
    <message>
        <source>Waiting for service to start...</source>
        <translation>Waiting for service to start...</translation>
    </message>
    <message>
        <source>Reconnecting to scheduler service (attempt %1 of %2)...</source>
        <translation>Reconnecting to scheduler service (attempt %1 of %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to scheduler service after multiple attempts.

Please ensure the service is running correctly and try again.</source>
        <translation>Unable to connect to scheduler service after multiple attempts.

Please ensure the service is running correctly and try again.</translation>
    </message>
    <message>
        <source>Service Error</source>
        <translation>Service Error</translation>
    </message>
    <message>
        <source>The scheduler service is not running and cannot be started: no service manager is available for this user.
%1

Start the scheduler service (%2) and press Retry, or close the application.</source>
        <translation>The scheduler service is not running and cannot be started: no service manager is available for this user.
%1

Start the scheduler service (%2) and press Retry, or close the application.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>[WARN] Connection lost, attempting to reconnect...</source>
        <translation>[WARN] Connection lost, attempting to reconnect...</translation>
    </message>
    <message>
        <source>[INFO] Reconnection attempt %1 of %2...</source>
        <translation>[INFO] Reconnection attempt %1 of %2...</translation>
    </message>
    <message>
        <source>Reconnecting (%1/%2)...</source>
        <translation>Reconnecting (%1/%2)...</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting...
Attempt %1 of %2</source>
        <translation>Connection lost. Reconnecting...
Attempt %1 of %2</translation>
    </message>
    <message>
        <source>Connection to scheduler service was lost and could not be restored.

The application will now close.</source>
        <translation>Connection to scheduler service was lost and could not be restored.

The application will now close.</translation>
    </message>
    <message>
        <source>Not scheduled</source>
        <translation>Not scheduled</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <source>%1s left</source>
        <translation>%1s left</translation>
    </message>
    <message>
        <source>%1m %2s left</source>
        <translation>%1m %2s left</translation>
    </message>
    <message>
        <source>%1h %2m left</source>
        <translation>%1h %2m left</translation>
    </message>
    <message>
        <source>%1d %2h left</source>
        <translation>%1d %2h left</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Tasks: %1</source>
        <translation>Tasks: %1</translation>
    </message>
    <message>
        <source> (in %1)</source>
        <translation> (in %1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>No Selection</translation>
    </message>
    <message>
        <source>Please select a task to edit.</source>
        <translation>Please select a task to edit.</translation>
    </message>
    <message>
        <source>Please select a task to delete.</source>
        <translation>Please select a task to delete.</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Confirm Delete</translation>
    </message>
    <message>
        <source>Are you sure you want to delete task &apos;%1&apos;?</source>
        <translation>Are you sure you want to delete task &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Delete Error</source>
        <translation>Delete Error</translation>
    </message>
    <message>
        <source>Failed to delete task.</source>
        <translation>Failed to delete task.</translation>
    </message>
    <message>
        <source>Please select a task to trigger.</source>
        <translation>Please select a task to trigger.</translation>
    </message>
    <message>
        <source>Trigger Error</source>
        <translation>Trigger Error</translation>
    </message>
    <message>
        <source>Failed to trigger task.</source>
        <translation>Failed to trigger task.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; is queued: it runs when the running task of its type has ended.</source>
        <translation>Task &apos;%1&apos; is queued: it runs when the running task of its type has ended.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; started.</source>
        <translation>Task &apos;%1&apos; started.</translation>
    </message>
    <message>
        <source>Toggle Error</source>
        <translation>Toggle Error</translation>
    </message>
    <message>
        <source>Failed to toggle task status.</source>
        <translation>Failed to toggle task status.</translation>
    </message>
    <message>
        <source>Task Runs</source>
        <translation>Task Runs</translation>
    </message>
    <message>
        <source>Task runs view not yet implemented.</source>
        <translation>Task runs view not yet implemented.</translation>
    </message>
    <message>
        <source>Task Logs</source>
        <translation>Task Logs</translation>
    </message>
    <message>
        <source>Task logs view not yet implemented.</source>
        <translation>Task logs view not yet implemented.</translation>
    </message>
    <message>
        <source>Export Logs</source>
        <translation>Export Logs</translation>
    </message>
    <message>
        <source>Log export not yet implemented.</source>
        <translation>Log export not yet implemented.</translation>
    </message>
    <message>
        <source>Please select a group to edit.</source>
        <translation>Please select a group to edit.</translation>
    </message>
    <message>
        <source>Cannot Edit</source>
        <translation>Cannot Edit</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be edited.</source>
        <translation>The &apos;Ungrouped&apos; group cannot be edited.</translation>
    </message>
    <message>
        <source>Please select a group to delete.</source>
        <translation>Please select a group to delete.</translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation>Cannot Delete</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be deleted.</source>
        <translation>The &apos;Ungrouped&apos; group cannot be deleted.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete group &apos;%1&apos;?
Tasks in this group will be moved to &apos;Ungrouped&apos;.</source>
        <translation>Are you sure you want to delete group &apos;%1&apos;?
Tasks in this group will be moved to &apos;Ungrouped&apos;.</translation>
    </message>
    <message>
        <source>Failed to delete group.</source>
        <translation>Failed to delete group.</translation>
    </message>
    <message>
        <source>Select Type</source>
        <translation>Select Type</translation>
    </message>
    <message>
        <source>Please select a specific task type from the filter before creating a group.</source>
        <translation>Please select a specific task type from the filter before creating a group.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Failed to enable all tasks in group.</source>
        <translation>Failed to enable all tasks in group.</translation>
    </message>
    <message>
        <source>Failed to disable all tasks in group.</source>
        <translation>Failed to disable all tasks in group.</translation>
    </message>
    <message>
        <source>Failed to trigger all tasks in group.</source>
        <translation>Failed to trigger all tasks in group.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all tasks in this group?</source>
        <translation>Are you sure you want to delete all tasks in this group?</translation>
    </message>
    <message>
        <source>Failed to delete all tasks in group.</source>
        <translation>Failed to delete all tasks in group.</translation>
    </message>
    <message>
        <source>Failed to move task to group &apos;%1&apos;.</source>
        <translation>Failed to move task to group &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Failed to move task to group.</source>
        <translation>Failed to move task to group.</translation>
    </message>
    <message>
        <source>No Tasks Found</source>
        <translation>No Tasks Found</translation>
    </message>
    <message>
        <source>No scheduled tasks were found.

Would you like to create one now?</source>
        <translation>No scheduled tasks were found.

Would you like to create one now?</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; created</source>
        <translation>Task &apos;%1&apos; created</translation>
    </message>
    <message>
        <source> (schedule: %1)</source>
        <translation> (schedule: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; updated</source>
        <translation>Task &apos;%1&apos; updated</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; deleted</source>
        <translation>Task &apos;%1&apos; deleted</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; enabled</source>
        <translation>Task &apos;%1&apos; enabled</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; disabled</source>
        <translation>Task &apos;%1&apos; disabled</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution started</source>
        <translation>Task &apos;%1&apos; execution started</translation>
    </message>
    <message>
        <source> (run: %1)</source>
        <translation> (run: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; completed successfully</source>
        <translation>Task &apos;%1&apos; completed successfully</translation>
    </message>
    <message>
        <source> (exit: %1)</source>
        <translation> (exit: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution failed</source>
        <translation>Task &apos;%1&apos; execution failed</translation>
    </message>
    <message>
        <source> - %1</source>
        <translation> - %1</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution timed out</source>
        <translation>Task &apos;%1&apos; execution timed out</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution cancelled</source>
        <translation>Task &apos;%1&apos; execution cancelled</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: completed successfully</source>
        <translation>Late report for task &apos;%1&apos;: completed successfully</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution failed</source>
        <translation>Late report for task &apos;%1&apos;: execution failed</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution timed out</source>
        <translation>Late report for task &apos;%1&apos;: execution timed out</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution cancelled</source>
        <translation>Late report for task &apos;%1&apos;: execution cancelled</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: %2</source>
        <translation>Late report for task &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; created</source>
        <translation>Group &apos;%1&apos; created</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; updated</source>
        <translation>Group &apos;%1&apos; updated</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; deleted</source>
        <translation>Group &apos;%1&apos; deleted</translation>
    </message>
    <message>
        <source>%1 on &apos;%2&apos;</source>
        <translation>%1 on &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>Not Connected</translation>
    </message>
    <message>
        <source>Cannot refresh audit log because not connected to the service.</source>
        <translation>Cannot refresh audit log because not connected to the service.</translation>
    </message>
    <message>
        <source>Specified Time</source>
        <translation>Specified Time</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Every Day</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>Every Week</translation>
    </message>
    <message>
        <source>Monitor App</source>
        <translation>Monitor App</translation>
    </message>
    <message>
        <source>Monitor Folder</source>
        <translation>Monitor Folder</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Ungrouped</translation>
    </message>
    <message numerus="yes">
        <source>Failed to move %n task(s) to group &apos;%1&apos;.</source>
        <translation>
            <numerusform>Failed to move %n task to group &apos;%1&apos;.</numerusform>
            <numerusform>Failed to move %n tasks to group &apos;%1&apos;.</numerusform>
        </translation>
    </message>
    <message>
        <source>the service is busy with a database backup or restore</source>
        <translation>the service is busy with a database backup or restore</translation>
    </message>
    <message>
        <source>the service did not answer in time</source>
        <translation>the service did not answer in time</translation>
    </message>
    <message>
        <source>Task list not refreshed: %1</source>
        <translation>Task list not refreshed: %1</translation>
    </message>
    <message>
        <source>Group list not refreshed: %1</source>
        <translation>Group list not refreshed: %1</translation>
    </message>
    <message>
        <source>Activity log not refreshed: %1</source>
        <translation>Activity log not refreshed: %1</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskDialog</name>
    <message>
        <source>Create Task</source>
        <translation>Create Task</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Edit Task</translation>
    </message>
    <message>
        <source>Task Status : </source>
        <translation>Task Status : </translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>📋 Basic Information</source>
        <translation>📋 Basic Information</translation>
    </message>
    <message>
        <source>Task Name (*):</source>
        <translation>Task Name (*):</translation>
    </message>
    <message>
        <source>Program Name (*):</source>
        <translation>Program Name (*):</translation>
    </message>
    <message>
        <source>Target Program (*):</source>
        <translation>Target Program (*):</translation>
    </message>
    <message>
        <source>Task Type (*):</source>
        <translation>Task Type (*):</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>💾 Output Settings</source>
        <translation>💾 Output Settings</translation>
    </message>
    <message>
        <source>Use Default Output</source>
        <translation>Use Default Output</translation>
    </message>
    <message>
        <source>Custom Output</source>
        <translation>Custom Output</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Custom Folder:</source>
        <translation>Custom Folder:</translation>
    </message>
    <message>
        <source>File Name Pattern:</source>
        <translation>File Name Pattern:</translation>
    </message>
    <message>
        <source>🚀 Action Before Auto Start</source>
        <translation>🚀 Action Before Auto Start</translation>
    </message>
    <message>
        <source>Run Program:</source>
        <translation>Run Program:</translation>
    </message>
    <message>
        <source>e.g., </source>
        <translation>e.g., </translation>
    </message>
    <message>
        <source>Open URL:</source>
        <translation>Open URL:</translation>
    </message>
    <message>
        <source>After completing the above steps, wait for a while for the data or page to load completely :</source>
        <translation>After completing the above steps, wait for a while for the data or page to load completely :</translation>
    </message>
    <message>
        <source>Wait for :</source>
        <translation>Wait for :</translation>
    </message>
    <message>
        <source>⏰ Start Target Program On</source>
        <translation>⏰ Start Target Program On</translation>
    </message>
    <message>
        <source>📅 Specified Time</source>
        <translation>📅 Specified Time</translation>
    </message>
    <message>
        <source>🔁 Every Day</source>
        <translation>🔁 Every Day</translation>
    </message>
    <message>
        <source>📆 Every Week</source>
        <translation>📆 Every Week</translation>
    </message>
    <message>
        <source>🖥️ Monitor App</source>
        <translation>🖥️ Monitor App</translation>
    </message>
    <message>
        <source>📁 Monitor Folder</source>
        <translation>📁 Monitor Folder</translation>
    </message>
    <message>
        <source>Specified Date/Time(*):</source>
        <translation>Specified Date/Time(*):</translation>
    </message>
    <message>
        <source>Daily Time (HH:MM:SS) *:</source>
        <translation>Daily Time (HH:MM:SS) *:</translation>
    </message>
    <message>
        <source>Select Days (*):</source>
        <translation>Select Days (*):</translation>
    </message>
    <message>
        <source>Weekly Time (HH:MM:SS) *:</source>
        <translation>Weekly Time (HH:MM:SS) *:</translation>
    </message>
    <message>
        <source>Monitor Program (*):</source>
        <translation>Monitor Program (*):</translation>
    </message>
    <message>
        <source>Monitor Folder (*):</source>
        <translation>Monitor Folder (*):</translation>
    </message>
    <message>
        <source>e.g., .mp4,.avi,.mkv</source>
        <translation>e.g., .mp4,.avi,.mkv</translation>
    </message>
    <message>
        <source>File Extensions (*):</source>
        <translation>File Extensions (*):</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop Condition</source>
        <translation>⏹️ Auto Stop Condition</translation>
    </message>
    <message>
        <source>🚫 None</source>
        <translation>🚫 None</translation>
    </message>
    <message>
        <source>⏱️ By Duration</source>
        <translation>⏱️ By Duration</translation>
    </message>
    <message>
        <source>💾 By File Size</source>
        <translation>💾 By File Size</translation>
    </message>
    <message>
        <source>🕐 At Time</source>
        <translation>🕐 At Time</translation>
    </message>
    <message>
        <source>Duration (*):</source>
        <translation>Duration (*):</translation>
    </message>
    <message>
        <source>Task File(s) Size (*):</source>
        <translation>Task File(s) Size (*):</translation>
    </message>
    <message>
        <source>Stop At Time (*):</source>
        <translation>Stop At Time (*):</translation>
    </message>
    <message>
        <source>🏁 Action After Auto Stop</source>
        <translation>🏁 Action After Auto Stop</translation>
    </message>
    <message>
        <source>❌ Close Program</source>
        <translation>❌ Close Program</translation>
    </message>
    <message>
        <source>🔌 Shutdown Computer</source>
        <translation>🔌 Shutdown Computer</translation>
    </message>
    <message>
        <source>🖥️ Display Mode</source>
        <translation>🖥️ Display Mode</translation>
    </message>
    <message>
        <source>👁️ Show</source>
        <translation>👁️ Show</translation>
    </message>
    <message>
        <source>🔽 Minimize</source>
        <translation>🔽 Minimize</translation>
    </message>
    <message>
        <source>🙈 Hide</source>
        <translation>🙈 Hide</translation>
    </message>
    <message>
        <source>Test Task</source>
        <translation>Test Task</translation>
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
        <translation>Custom</translation>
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
        <translation>Available format variables:

[YYYY-MM-DD] - Date (e.g., 2024-03-15)
[hh-mm-ss] - Time (e.g., 14-30-45)
[TaskName] - Task name
[Counter] - Auto-incrementing counter

A file name without [Counter] gets a four-digit number at its end.

Example: [YYYY-MM-DD][hh-mm-ss]_[TaskName]
Result: [2024-03-15][14-30-45]_MyTask_0000.mp3</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Ungrouped</translation>
    </message>
    <message>
        <source>📋 Basic Info</source>
        <translation>📋 Basic Info</translation>
    </message>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ Program Parameters</translation>
    </message>
    <message>
        <source>💾 Output</source>
        <translation>💾 Output</translation>
    </message>
    <message>
        <source>🚀 Before Start</source>
        <translation>🚀 Before Start</translation>
    </message>
    <message>
        <source>⏰ Start Target Program</source>
        <translation>⏰ Start Target Program</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop</source>
        <translation>⏹️ Auto Stop</translation>
    </message>
    <message>
        <source>🏁 After Stop</source>
        <translation>🏁 After Stop</translation>
    </message>
    <message>
        <source>🖥️ Display</source>
        <translation>🖥️ Display</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation>Select Program</translation>
    </message>
    <message>
        <source>Select Program to Monitor</source>
        <translation>Select Program to Monitor</translation>
    </message>
    <message>
        <source>Select Folder to Monitor</source>
        <translation>Select Folder to Monitor</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Select Output Folder</translation>
    </message>
    <message>
        <source>File Name Pattern Help</source>
        <translation>File Name Pattern Help</translation>
    </message>
    <message>
        <source>Critical Error!</source>
        <translation>Critical Error!</translation>
    </message>
    <message>
        <source>Task type mismatch!</source>
        <translation>Task type mismatch!</translation>
    </message>
    <message>
        <source>Task type not accepted!</source>
        <translation>Task type not accepted!</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Validation Error</translation>
    </message>
    <message>
        <source>Task name is required.</source>
        <translation>Task name is required.</translation>
    </message>
    <message>
        <source>Program name is required.</source>
        <translation>Program name is required.</translation>
    </message>
    <message>
        <source>Target program is required.</source>
        <translation>Target program is required.</translation>
    </message>
    <message>
        <source>Task type is required.</source>
        <translation>Task type is required.</translation>
    </message>
    <message>
        <source>Specified date/time must be in the future.</source>
        <translation>Specified date/time must be in the future.</translation>
    </message>
    <message>
        <source>At least one weekday must be selected for EveryWeek mode.</source>
        <translation>At least one weekday must be selected for EveryWeek mode.</translation>
    </message>
    <message>
        <source>Monitor program is required for monitorApp mode.</source>
        <translation>Monitor program is required for monitorApp mode.</translation>
    </message>
    <message>
        <source>Monitor folder path is required for monitorFolder mode.</source>
        <translation>Monitor folder path is required for monitorFolder mode.</translation>
    </message>
    <message>
        <source>File extensions are required for monitorFolder mode.</source>
        <translation>File extensions are required for monitorFolder mode.</translation>
    </message>
    <message>
        <source>Stop time must be in the future.</source>
        <translation>Stop time must be in the future.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Connection Error</translation>
    </message>
    <message>
        <source>Not connected to daemon. Please connect first.</source>
        <translation>Not connected to daemon. Please connect first.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Task created successfully.</source>
        <translation>Task created successfully.</translation>
    </message>
    <message>
        <source>Task updated successfully.</source>
        <translation>Task updated successfully.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Failed to save task. reason : </source>
        <translation>Failed to save task. reason : </translation>
    </message>
    <message>
        <source>Programs (*)</source>
        <translation>Programs (*)</translation>
    </message>
    <message numerus="yes">
        <source> second(s)</source>
        <translation>
            <numerusform> second</numerusform>
            <numerusform> seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> minute(s)</source>
        <translation>
            <numerusform> minute</numerusform>
            <numerusform> minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Sun</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskTableWidget</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
</context>
</TS>
