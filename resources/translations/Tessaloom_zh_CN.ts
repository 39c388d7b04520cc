<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MCsMainWindow</name>
    <message>
        <source>Vasko Tallowick</source>
        <translation>Vasko Tallowick</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Task: </source>
        <translation>任务： </translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>筛选：</translation>
    </message>
    <message>
        <source>Tasks: 0</source>
        <translation>任务：0</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>活动日志：</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Next Run</source>
        <translation>下次运行</translation>
    </message>
    <message>
        <source>Last Run Status</source>
        <translation>上次运行状态</translation>
    </message>
    <message>
        <source>Note: To run the program, stay signed in to your account and make sure your computer is set not to lock automatically.</source>
        <translation>注意：要运行程序，请保持登录您的账户，并确保电脑设置为不自动锁定。</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Manages the scheduled tasks of one task type.</source>
        <translation>管理某一任务类型的计划任务。</translation>
    </message>
    <message>
        <source>task type</source>
        <translation>任务类型</translation>
    </message>
    <message>
        <source>language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Program display name</source>
        <translation>程序显示名称</translation>
    </message>
    <message>
        <source>Program executable path</source>
        <translation>程序可执行文件路径</translation>
    </message>
    <message>
        <source>Program parameter json path</source>
        <translation>程序参数 JSON 文件路径</translation>
    </message>
    <message>
        <source>program name</source>
        <translation>程序名称</translation>
    </message>
    <message>
        <source>program path</source>
        <translation>程序路径</translation>
    </message>
    <message>
        <source>Missing required arguments: %1</source>
        <translation>缺少必需的参数：%1</translation>
    </message>
    <message>
        <source>task type error!</source>
        <translation>任务类型错误！</translation>
    </message>
    <message>
        <source>Program parameter JSON file not found!</source>
        <translation>未找到程序参数 JSON 文件！</translation>
    </message>
    <message>
        <source>Failed to open program parameter JSON file!</source>
        <translation>无法打开程序参数 JSON 文件！</translation>
    </message>
    <message>
        <source>Program parameter JSON file is empty!</source>
        <translation>程序参数 JSON 文件为空！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Program parameter JSON file is too large!</source>
        <translation>程序参数 JSON 文件过大!</translation>
    </message>
    <message>
        <source>it is not valid JSON (%1)</source>
        <translation>它不是有效的 JSON(%1)</translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation>它不是 JSON 对象</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>“%1”的值既不是文本、数字,也不是 true 或 false</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>“%1”的默认值既不是文本、数字,也不是 true 或 false</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot; are not a list of texts</source>
        <translation>“%1”的选项不是文本列表</translation>
    </message>
    <message>
        <source>The program parameter file is not used, so the task dialogs offer the task type&apos;s own defaults: %1</source>
        <translation>未使用程序参数文件,因此任务对话框提供任务类型自己的默认值:%1</translation>
    </message>
    <message>
        <source>Program parameters</source>
        <translation>程序参数</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot;</source>
        <translation>“%1”的默认值</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot;</source>
        <translation>“%1”的选项</translation>
    </message>
    <message>
        <source>The task dialogs use only part of the program parameter file.

Used: %1

Not used: %2</source>
        <translation>任务对话框只使用程序参数文件的一部分。

已使用:%1

未使用:%2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>All Types</source>
        <translation>所有类型</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsDynamicFormWidget</name>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ 程序参数</translation>
    </message>
    <message>
        <source>Audio Source</source>
        <translation>音频源</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>音频比特率</translation>
    </message>
    <message>
        <source>Audio Sample Rate</source>
        <translation>音频采样率</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>声道</translation>
    </message>
    <message>
        <source>Enable VBR if supported</source>
        <translation>支持时启用 VBR</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>输出格式</translation>
    </message>
    <message>
        <source>Screen Index</source>
        <translation>屏幕序号</translation>
    </message>
    <message>
        <source>Capture Audio</source>
        <translation>录制音频</translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation>视频质量</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>帧率 (FPS)</translation>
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
        <translation>未连接</translation>
    </message>
    <message>
        <source>Enable All Tasks</source>
        <translation>启用所有任务</translation>
    </message>
    <message>
        <source>Disable All Tasks</source>
        <translation>禁用所有任务</translation>
    </message>
    <message>
        <source>Trigger All Tasks</source>
        <translation>触发所有任务</translation>
    </message>
    <message>
        <source>Delete All Tasks</source>
        <translation>删除所有任务</translation>
    </message>
    <message>
        <source>Connecting to scheduler service...</source>
        <translation>正在连接计划服务...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>正在连接</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting to scheduler service...</source>
        <translation>连接已断开。正在重新连接计划服务...</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>连接断开</translation>
    </message>
    <message>
        <source>Connecting to scheduler service (attempt %1 of %2)...</source>
        <translation>正在连接计划服务（第 %1 次，共 %2 次）...</translation>
    </message>
    <message>
        <source>Unable to connect to the scheduler service because multiple manager instances are running. Please close the other scheduler managers first.</source>
        <translation>由于有多个管理器实例正在运行，无法连接到计划服务。请先关闭其他计划任务管理器。</translation>
    </message>
    <message>
        <source>connected to deamon failed! (attempt %1 of %2) reason = </source>
        <translation>连接守护进程失败！（第 %1 次，共 %2 次）原因 = </translation>
    </message>
    <message>
        <source>[WARN] Initial connection failed, attempting to start service...</source>
        <translation>[WARN] 初始连接失败，正在尝试启动服务...</translation>
    </message>
    <message>
        <source>Scheduler service is installed but failed to start.

Please check system logs or reinstall the service.</source>
        <translation>计划服务已安装，但启动失败。

请检查系统日志或重新安装服务。</translation>
    </message>
    <message>
        <source>Scheduler service is not installed.

Please reinstall the service and restart the application.</source>
        <translation>计划服务未安装。

请重新安装服务并重新启动应用程序。</translation>
    </message>
    <message>
        <source>Waiting for service to start...</source>
        <translation>正在等待服务启动...</translation>
    </message>
    <message>
        <source>Reconnecting to scheduler service (attempt %1 of %2)...</source>
        <translation>正在重新连接计划服务（第 %1 次，共 %2 次）...</translation>
    </message>
    <message>
        <source>Unable to connect to scheduler service after multiple attempts.

Please ensure the service is running correctly and try again.</source>
        <translation>多次尝试后仍无法连接到计划服务。

请确保服务运行正常，然后重试。</translation>
    </message>
    <message>
        <source>Service Error</source>
        <translation>服务错误</translation>
    </message>
    <message>
        <source>The scheduler service is not running and cannot be started: no service manager is available for this user.
%1

Start the scheduler service (%2) and press Retry, or close the application.</source>
        <translation>计划服务未运行且无法启动：此用户没有可用的服务管理器。
%1

请启动计划服务 (%2) 后按“重试”，或关闭应用程序。</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>[WARN] Connection lost, attempting to reconnect...</source>
        <translation>[WARN] 连接已断开，正在尝试重新连接...</translation>
    </message>
    <message>
        <source>[INFO] Reconnection attempt %1 of %2...</source>
        <translation>[INFO] 第 %1 次重新连接尝试，共 %2 次...</translation>
    </message>
    <message>
        <source>Reconnecting (%1/%2)...</source>
        <translation>正在重新连接 (%1/%2)...</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting...
Attempt %1 of %2</source>
        <translation>连接已断开。正在重新连接...
第 %1 次尝试，共 %2 次</translation>
    </message>
    <message>
        <source>Connection to scheduler service was lost and could not be restored.

The application will now close.</source>
        <translation>与计划服务的连接已断开且无法恢复。

应用程序即将关闭。</translation>
    </message>
    <message>
        <source>Not scheduled</source>
        <translation>未计划</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>已过期</translation>
    </message>
    <message>
        <source>%1s left</source>
        <translation>剩余 %1 秒</translation>
    </message>
    <message>
        <source>%1m %2s left</source>
        <translation>剩余 %1 分 %2 秒</translation>
    </message>
    <message>
        <source>%1h %2m left</source>
        <translation>剩余 %1 小时 %2 分</translation>
    </message>
    <message>
        <source>%1d %2h left</source>
        <translation>剩余 %1 天 %2 小时</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>正在运行</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Tasks: %1</source>
        <translation>任务：%1</translation>
    </message>
    <message>
        <source> (in %1)</source>
        <translation> (分组：%1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>未选择</translation>
    </message>
    <message>
        <source>Please select a task to edit.</source>
        <translation>请选择要编辑的任务。</translation>
    </message>
    <message>
        <source>Please select a task to delete.</source>
        <translation>请选择要删除的任务。</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>确认删除</translation>
    </message>
    <message>
        <source>Are you sure you want to delete task &apos;%1&apos;?</source>
        <translation>确定要删除任务“%1”吗？</translation>
    </message>
    <message>
        <source>Delete Error</source>
        <translation>删除错误</translation>
    </message>
    <message>
        <source>Failed to delete task.</source>
        <translation>删除任务失败。</translation>
    </message>
    <message>
        <source>Please select a task to trigger.</source>
        <translation>请选择要触发的任务。</translation>
    </message>
    <message>
        <source>Trigger Error</source>
        <translation>触发错误</translation>
    </message>
    <message>
        <source>Failed to trigger task.</source>
        <translation>触发任务失败。</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; is queued: it runs when the running task of its type has ended.</source>
        <translation>任务“%1”已排队：将在同类型的正在运行的任务结束后运行。</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; started.</source>
        <translation>任务“%1”已启动。</translation>
    </message>
    <message>
        <source>Toggle Error</source>
        <translation>切换错误</translation>
    </message>
    <message>
        <source>Failed to toggle task status.</source>
        <translation>切换任务状态失败。</translation>
    </message>
    <message>
        <source>Task Runs</source>
        <translation>任务运行记录</translation>
    </message>
    <message>
        <source>Task runs view not yet implemented.</source>
        <translation>任务运行记录视图尚未实现。</translation>
    </message>
    <message>
        <source>Task Logs</source>
        <translation>任务日志</translation>
    </message>
    <message>
        <source>Task logs view not yet implemented.</source>
        <translation>任务日志视图尚未实现。</translation>
    </message>
    <message>
        <source>Export Logs</source>
        <translation>导出日志</translation>
    </message>
    <message>
        <source>Log export not yet implemented.</source>
        <translation>日志导出尚未实现。</translation>
    </message>
    <message>
        <source>Please select a group to edit.</source>
        <translation>请选择要编辑的分组。</translation>
    </message>
    <message>
        <source>Cannot Edit</source>
        <translation>无法编辑</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be edited.</source>
        <translation>“未分组”分组无法编辑。</translation>
    </message>
    <message>
        <source>Please select a group to delete.</source>
        <translation>请选择要删除的分组。</translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation>无法删除</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be deleted.</source>
        <translation>“未分组”分组无法删除。</translation>
    </message>
    <message>
        <source>Are you sure you want to delete group &apos;%1&apos;?
Tasks in this group will be moved to &apos;Ungrouped&apos;.</source>
        <translation>确定要删除分组“%1”吗？
该分组中的任务将移至“未分组”。</translation>
    </message>
    <message>
        <source>Failed to delete group.</source>
        <translation>删除分组失败。</translation>
    </message>
    <message>
        <source>Select Type</source>
        <translation>选择类型</translation>
    </message>
    <message>
        <source>Please select a specific task type from the filter before creating a group.</source>
        <translation>创建分组前，请先在筛选器中选择具体的任务类型。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Failed to enable all tasks in group.</source>
        <translation>启用分组中的所有任务失败。</translation>
    </message>
    <message>
        <source>Failed to disable all tasks in group.</source>
        <translation>禁用分组中的所有任务失败。</translation>
    </message>
    <message>
        <source>Failed to trigger all tasks in group.</source>
        <translation>触发分组中的所有任务失败。</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all tasks in this group?</source>
        <translation>确定要删除此分组中的所有任务吗？</translation>
    </message>
    <message>
        <source>Failed to delete all tasks in group.</source>
        <translation>删除分组中的所有任务失败。</translation>
    </message>
    <message>
        <source>Failed to move task to group &apos;%1&apos;.</source>
        <translation>无法将任务移至分组“%1”。</translation>
    </message>
    <message>
        <source>Failed to move task to group.</source>
        <translation>无法将任务移至分组。</translation>
    </message>
    <message>
        <source>No Tasks Found</source>
        <translation>未找到任务</translation>
    </message>
    <message>
        <source>No scheduled tasks were found.

Would you like to create one now?</source>
        <translation>未找到任何计划任务。

是否立即创建一个？</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; created</source>
        <translation>已创建任务“%1”</translation>
    </message>
    <message>
        <source> (schedule: %1)</source>
        <translation> (计划：%1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; updated</source>
        <translation>已更新任务“%1”</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; deleted</source>
        <translation>已删除任务“%1”</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; enabled</source>
        <translation>已启用任务“%1”</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; disabled</source>
        <translation>已禁用任务“%1”</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution started</source>
        <translation>任务“%1”已开始执行</translation>
    </message>
    <message>
        <source> (run: %1)</source>
        <translation> (运行：%1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; completed successfully</source>
        <translation>任务“%1”已成功完成</translation>
    </message>
    <message>
        <source> (exit: %1)</source>
        <translation> (退出码：%1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution failed</source>
        <translation>任务“%1”执行失败</translation>
    </message>
    <message>
        <source> - %1</source>
        <translation> - %1</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution timed out</source>
        <translation>任务“%1”执行超时</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution cancelled</source>
        <translation>任务“%1”执行已取消</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: completed successfully</source>
        <translation>任务“%1”的迟到报告：已成功完成</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution failed</source>
        <translation>任务“%1”的迟到报告：执行失败</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution timed out</source>
        <translation>任务“%1”的迟到报告：执行超时</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution cancelled</source>
        <translation>任务“%1”的迟到报告：执行已取消</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: %2</source>
        <translation>任务“%1”的迟到报告：%2</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; created</source>
        <translation>已创建分组“%1”</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; updated</source>
        <translation>已更新分组“%1”</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; deleted</source>
        <translation>已删除分组“%1”</translation>
    </message>
    <message>
        <source>%1 on &apos;%2&apos;</source>
        <translation>%1：“%2”</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Cannot refresh audit log because not connected to the service.</source>
        <translation>未连接到服务，无法刷新审计日志。</translation>
    </message>
    <message>
        <source>Specified Time</source>
        <translation>指定时间</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>每周</translation>
    </message>
    <message>
        <source>Monitor App</source>
        <translation>监视应用程序</translation>
    </message>
    <message>
        <source>Monitor Folder</source>
        <translation>监视文件夹</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>未分组</translation>
    </message>
    <message numerus="yes">
        <source>Failed to move %n task(s) to group &apos;%1&apos;.</source>
        <translation>
            <numerusform>无法将 %n 个任务移至分组“%1”。</numerusform>
        </translation>
    </message>
    <message>
        <source>the service is busy with a database backup or restore</source>
        <translation>服务正在备份或还原数据库</translation>
    </message>
    <message>
        <source>the service did not answer in time</source>
        <translation>服务未及时响应</translation>
    </message>
    <message>
        <source>Task list not refreshed: %1</source>
        <translation>任务列表未刷新：%1</translation>
    </message>
    <message>
        <source>Group list not refreshed: %1</source>
        <translation>分组列表未刷新：%1</translation>
    </message>
    <message>
        <source>Activity log not refreshed: %1</source>
        <translation>活动日志未刷新：%1</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskDialog</name>
    <message>
        <source>Create Task</source>
        <translation>创建任务</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>编辑任务</translation>
    </message>
    <message>
        <source>Task Status : </source>
        <translation>任务状态： </translation>
    </message>
    <message>
        <source>ON</source>
        <translation>开</translation>
    </message>
    <message>
        <source>📋 Basic Information</source>
        <translation>📋 基本信息</translation>
    </message>
    <message>
        <source>Task Name (*):</source>
        <translation>任务名称 (*)：</translation>
    </message>
    <message>
        <source>Program Name (*):</source>
        <translation>程序名称 (*)：</translation>
    </message>
    <message>
        <source>Target Program (*):</source>
        <translation>目标程序 (*)：</translation>
    </message>
    <message>
        <source>Task Type (*):</source>
        <translation>任务类型 (*)：</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>分组：</translation>
    </message>
    <message>
        <source>💾 Output Settings</source>
        <translation>💾 输出设置</translation>
    </message>
    <message>
        <source>Use Default Output</source>
        <translation>使用默认输出</translation>
    </message>
    <message>
        <source>Custom Output</source>
        <translation>自定义输出</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>浏览...</translation>
    </message>
    <message>
        <source>Custom Folder:</source>
        <translation>自定义文件夹：</translation>
    </message>
    <message>
        <source>File Name Pattern:</source>
        <translation>文件名模式：</translation>
    </message>
    <message>
        <source>🚀 Action Before Auto Start</source>
        <translation>🚀 自动启动前的操作</translation>
    </message>
    <message>
        <source>Run Program:</source>
        <translation>运行程序：</translation>
    </message>
    <message>
        <source>e.g., </source>
        <translation>例如： </translation>
    </message>
    <message>
        <source>Open URL:</source>
        <translation>打开网址：</translation>
    </message>
    <message>
        <source>After completing the above steps, wait for a while for the data or page to load completely :</source>
        <translation>完成上述步骤后，等待一段时间，让数据或页面完全加载：</translation>
    </message>
    <message>
        <source>Wait for :</source>
        <translation>等待：</translation>
    </message>
    <message>
        <source>⏰ Start Target Program On</source>
        <translation>⏰ 目标程序启动时机</translation>
    </message>
    <message>
        <source>📅 Specified Time</source>
        <translation>📅 指定时间</translation>
    </message>
    <message>
        <source>🔁 Every Day</source>
        <translation>🔁 每天</translation>
    </message>
    <message>
        <source>📆 Every Week</source>
        <translation>📆 每周</translation>
    </message>
    <message>
        <source>🖥️ Monitor App</source>
        <translation>🖥️ 监视应用程序</translation>
    </message>
    <message>
        <source>📁 Monitor Folder</source>
        <translation>📁 监视文件夹</translation>
    </message>
    <message>
        <source>Specified Date/Time(*):</source>
        <translation>指定日期/时间 (*)：</translation>
    </message>
    <message>
        <source>Daily Time (HH:MM:SS) *:</source>
        <translation>每日时间 (HH:MM:SS) *：</translation>
    </message>
    <message>
        <source>Select Days (*):</source>
        <translation>选择星期 (*)：</translation>
    </message>
    <message>
        <source>Weekly Time (HH:MM:SS) *:</source>
        <translation>每周时间 (HH:MM:SS) *：</translation>
    </message>
    <message>
        <source>Monitor Program (*):</source>
        <translation>监视程序 (*)：</translation>
    </message>
    <message>
        <source>Monitor Folder (*):</source>
        <translation>监视文件夹 (*)：</translation>
    </message>
    <message>
        <source>e.g., .mp4,.avi,.mkv</source>
        <translation>例如：.mp4,.avi,.mkv</translation>
    </message>
    <message>
        <source>File Extensions (*):</source>
        <translation>文件扩展名 (*)：</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop Condition</source>
        <translation>⏹️ 自动停止条件</translation>
    </message>
    <message>
        <source>🚫 None</source>
        <translation>🚫 无</translation>
    </message>
    <message>
        <source>⏱️ By Duration</source>
        <translation>⏱️ 按时长</translation>
    </message>
    <message>
        <source>💾 By File Size</source>
        <translation>💾 按文件大小</translation>
    </message>
    <message>
        <source>🕐 At Time</source>
        <translation>🕐 在指定时间</translation>
    </message>
    <message>
        <source>Duration (*):</source>
        <translation>时长 (*)：</translation>
    </message>
    <message>
        <source>Task File(s) Size (*):</source>
        <translation>任务文件大小 (*)：</translation>
    </message>
    <message>
        <source>Stop At Time (*):</source>
        <translation>停止时间 (*)：</translation>
    </message>
    <message>
        <source>🏁 Action After Auto Stop</source>
        <translation>🏁 自动停止后的操作</translation>
    </message>
    <message>
        <source>❌ Close Program</source>
        <translation>❌ 关闭程序</translation>
    </message>
    <message>
        <source>🔌 Shutdown Computer</source>
        <translation>🔌 关闭计算机</translation>
    </message>
    <message>
        <source>🖥️ Display Mode</source>
        <translation>🖥️ 显示模式</translation>
    </message>
    <message>
        <source>👁️ Show</source>
        <translation>👁️ 显示</translation>
    </message>
    <message>
        <source>🔽 Minimize</source>
        <translation>🔽 最小化</translation>
    </message>
    <message>
        <source>🙈 Hide</source>
        <translation>🙈 隐藏</translation>
    </message>
    <message>
        <source>Test Task</source>
        <translation>测试任务</translation>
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
        <translation>自定义</translation>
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
        <translation>可用的格式变量：

[YYYY-MM-DD] - 日期（例如 2024-03-15）
[hh-mm-ss] - 时间（例如 14-30-45）
[TaskName] - 任务名称
[Counter] - 自动递增计数器

不含 [Counter] 的文件名末尾会添加一个四位数字。

示例：[YYYY-MM-DD][hh-mm-ss]_[TaskName]
结果：[2024-03-15][14-30-45]_MyTask_0000.mp3</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>未分组</translation>
    </message>
    <message>
        <source>📋 Basic Info</source>
        <translation>📋 基本信息</translation>
    </message>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ 程序参数</translation>
    </message>
    <message>
        <source>💾 Output</source>
        <translation>💾 输出</translation>
    </message>
    <message>
        <source>🚀 Before Start</source>
        <translation>🚀 启动前</translation>
    </message>
    <message>
        <source>⏰ Start Target Program</source>
        <translation>⏰ 启动目标程序</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop</source>
        <translation>⏹️ 自动停止</translation>
    </message>
    <message>
        <source>🏁 After Stop</source>
        <translation>🏁 停止后</translation>
    </message>
    <message>
        <source>🖥️ Display</source>
        <translation>🖥️ 显示</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation>选择程序</translation>
    </message>
    <message>
        <source>Select Program to Monitor</source>
        <translation>选择要监视的程序</translation>
    </message>
    <message>
        <source>Select Folder to Monitor</source>
        <translation>选择要监视的文件夹</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>选择输出文件夹</translation>
    </message>
    <message>
        <source>File Name Pattern Help</source>
        <translation>文件名模式帮助</translation>
    </message>
    <message>
        <source>Critical Error!</source>
        <translation>严重错误！</translation>
    </message>
    <message>
        <source>Task type mismatch!</source>
        <translation>任务类型不匹配！</translation>
    </message>
    <message>
        <source>Task type not accepted!</source>
        <translation>不接受该任务类型！</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>验证错误</translation>
    </message>
    <message>
        <source>Task name is required.</source>
        <translation>任务名称为必填项。</translation>
    </message>
    <message>
        <source>Program name is required.</source>
        <translation>程序名称为必填项。</translation>
    </message>
    <message>
        <source>Target program is required.</source>
        <translation>目标程序为必填项。</translation>
    </message>
    <message>
        <source>Task type is required.</source>
        <translation>任务类型为必填项。</translation>
    </message>
    <message>
        <source>Specified date/time must be in the future.</source>
        <translation>指定的日期/时间必须晚于当前时间。</translation>
    </message>
    <message>
        <source>At least one weekday must be selected for EveryWeek mode.</source>
        <translation>“每周”模式下必须至少选择一个星期。</translation>
    </message>
    <message>
        <source>Monitor program is required for monitorApp mode.</source>
        <translation>“监视应用程序”模式下必须指定监视程序。</translation>
    </message>
    <message>
        <source>Monitor folder path is required for monitorFolder mode.</source>
        <translation>“监视文件夹”模式下必须指定监视文件夹路径。</translation>
    </message>
    <message>
        <source>File extensions are required for monitorFolder mode.</source>
        <translation>“监视文件夹”模式下必须指定文件扩展名。</translation>
    </message>
    <message>
        <source>Stop time must be in the future.</source>
        <translation>停止时间必须晚于当前时间。</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>连接错误</translation>
    </message>
    <message>
        <source>Not connected to daemon. Please connect first.</source>
        <translation>未连接到守护进程。请先连接。</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Task created successfully.</source>
        <translation>任务创建成功。</translation>
    </message>
    <message>
        <source>Task updated successfully.</source>
        <translation>任务更新成功。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Failed to save task. reason : </source>
        <translation>保存任务失败。原因： </translation>
    </message>
    <message>
        <source>Programs (*)</source>
        <translation>程序 (*)</translation>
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
            <numerusform> 分钟</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>周一</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>周二</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>周三</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>周四</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>周五</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>周六</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>周日</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskTableWidget</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n 个任务</numerusform>
        </translation>
    </message>
</context>
</TS>
