<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>MCsMainWindow</name>
    <message>
        <source>Vasko Tallowick</source>
        <translation>Vasko Tallowick</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>グループ</translation>
    </message>
    <message>
        <source>Task: </source>
        <translation>タスク： </translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>フィルター：</translation>
    </message>
    <message>
        <source>Tasks: 0</source>
        <translation>タスク：0</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>アクティビティログ：</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Next Run</source>
        <translation>次回実行</translation>
    </message>
    <message>
        <source>Last Run Status</source>
        <translation>前回の実行状態</translation>
    </message>
    <message>
        <source>Note: To run the program, stay signed in to your account and make sure your computer is set not to lock automatically.</source>
        <translation>注意：プログラムを実行するには、アカウントにサインインしたままにし、コンピューターが自動的にロックされないように設定してください。</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Manages the scheduled tasks of one task type.</source>
        <translation>1 つのタスク種類のスケジュールされたタスクを管理します。</translation>
    </message>
    <message>
        <source>task type</source>
        <translation>タスクの種類</translation>
    </message>
    <message>
        <source>language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Program display name</source>
        <translation>プログラムの表示名</translation>
    </message>
    <message>
        <source>Program executable path</source>
        <translation>プログラムの実行ファイルのパス</translation>
    </message>
    <message>
        <source>Program parameter json path</source>
        <translation>プログラムパラメーター JSON のパス</translation>
    </message>
    <message>
        <source>program name</source>
        <translation>プログラム名</translation>
    </message>
    <message>
        <source>program path</source>
        <translation>プログラムのパス</translation>
    </message>
    <message>
        <source>Missing required arguments: %1</source>
        <translation>必須の引数がありません：%1</translation>
    </message>
    <message>
        <source>task type error!</source>
        <translation>タスクの種類が正しくありません。</translation>
    </message>
    <message>
        <source>Program parameter JSON file not found!</source>
        <translation>プログラムパラメーターの JSON ファイルが見つかりません。</translation>
    </message>
    <message>
        <source>Failed to open program parameter JSON file!</source>
        <translation>プログラムパラメーターの JSON ファイルを開けませんでした。</translation>
    </message>
    <message>
        <source>Program parameter JSON file is empty!</source>
        <translation>プログラムパラメーターの JSON ファイルが空です。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Program parameter JSON file is too large!</source>
        <translation>プログラムパラメーターの JSON ファイルが大きすぎます!</translation>
    </message>
    <message>
        <source>it is not valid JSON (%1)</source>
        <translation>有効な JSON ではありません (%1)</translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation>JSON オブジェクトではありません</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>「%1」の値がテキスト、数値、true/false のいずれでもありません</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>「%1」の既定値がテキスト、数値、true/false のいずれでもありません</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot; are not a list of texts</source>
        <translation>「%1」のオプションがテキストのリストではありません</translation>
    </message>
    <message>
        <source>The program parameter file is not used, so the task dialogs offer the task type&apos;s own defaults: %1</source>
        <translation>プログラムパラメーターファイルは使用されないため、タスクダイアログにはタスク種別の既定値が表示されます: %1</translation>
    </message>
    <message>
        <source>Program parameters</source>
        <translation>プログラムパラメーター</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot;</source>
        <translation>「%1」の既定値</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot;</source>
        <translation>「%1」のオプション</translation>
    </message>
    <message>
        <source>The task dialogs use only part of the program parameter file.

Used: %1

Not used: %2</source>
        <translation>タスクダイアログはプログラムパラメーターファイルの一部だけを使用します。

使用: %1

不使用: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>All Types</source>
        <translation>すべての種類</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsDynamicFormWidget</name>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ プログラムパラメーター</translation>
    </message>
    <message>
        <source>Audio Source</source>
        <translation>音声ソース</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>音声ビットレート</translation>
    </message>
    <message>
        <source>Audio Sample Rate</source>
        <translation>音声サンプルレート</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>Enable VBR if supported</source>
        <translation>対応していれば VBR を有効にする</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>出力形式</translation>
    </message>
    <message>
        <source>Screen Index</source>
        <translation>画面番号</translation>
    </message>
    <message>
        <source>Capture Audio</source>
        <translation>音声をキャプチャ</translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation>ビデオ画質</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>フレームレート (FPS)</translation>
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
        <translation>未接続</translation>
    </message>
    <message>
        <source>Enable All Tasks</source>
        <translation>すべてのタスクを有効化</translation>
    </message>
    <message>
        <source>Disable All Tasks</source>
        <translation>すべてのタスクを無効化</translation>
    </message>
    <message>
        <source>Trigger All Tasks</source>
        <translation>すべてのタスクを実行</translation>
    </message>
    <message>
        <source>Delete All Tasks</source>
        <translation>すべてのタスクを削除</translation>
    </message>
    <message>
        <source>Connecting to scheduler service...</source>
        <translation>スケジューラーサービスに接続しています...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>接続中</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting to scheduler service...</source>
        <translation>接続が切断されました。スケジューラーサービスに再接続しています...</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>接続切断</translation>
    </message>
    <message>
        <source>Connecting to scheduler service (attempt %1 of %2)...</source>
        <translation>スケジューラーサービスに接続しています（%1 / %2 回目）...</translation>
    </message>
    <message>
        <source>Unable to connect to the scheduler service because multiple manager instances are running. Please close the other scheduler managers first.</source>
        <translation>複数のマネージャーが実行中のため、スケジューラーサービスに接続できません。他のスケジューラーマネージャーを先に閉じてください。</translation>
    </message>
    <message>
        <source>connected to deamon failed! (attempt %1 of %2) reason = </source>
        <translation>デーモンへの接続に失敗しました（%1 / %2 回目）。理由 = </translation>
    </message>
    <message>
        <source>[WARN] Initial connection failed, attempting to start service...</source>
        <translation>[WARN] 初回接続に失敗しました。サービスの起動を試みています...</translation>
    </message>
    <message>
        <source>Scheduler service is installed but failed to start.

Please check system logs or reinstall the service.</source>
        <translation>スケジューラーサービスはインストールされていますが、起動に失敗しました。

システムログを確認するか、サービスを再インストールしてください。</translation>
    </message>
    <message>
        <source>Scheduler service is not installed.

Please reinstall the service and restart the application.</source>
        <translation>スケジューラーサービスがインストールされていません。

サービスを再インストールしてから、アプリケーションを再起動してください。</translation>
    </message>
    <message>
        <source>Waiting for service to start...</source>
        <translation>サービスの起動を待っています...</translation>
    </message>
    <message>
        <source>Reconnecting to scheduler service (attempt %1 of %2)...</source>
        <translation>スケジューラーサービスに再接続しています（%1 / %2 回目）...</translation>
    </message>
    <message>
        <source>Unable to connect to scheduler service after multiple attempts.

Please ensure the service is running correctly and try again.</source>
        <translation>何度か試行しましたが、スケジューラーサービスに接続できません。

サービスが正常に実行されていることを確認してから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Service Error</source>
        <translation>サービスエラー</translation>
    </message>
    <message>
        <source>The scheduler service is not running and cannot be started: no service manager is available for this user.
%1

Start the scheduler service (%2) and press Retry, or close the application.</source>
        <translation>スケジューラーサービスが実行されておらず、起動もできません：このユーザーが使用できるサービスマネージャーがありません。
%1

スケジューラーサービス (%2) を起動して [再試行] を押すか、アプリケーションを閉じてください。</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>[WARN] Connection lost, attempting to reconnect...</source>
        <translation>[WARN] 接続が切断されました。再接続を試みています...</translation>
    </message>
    <message>
        <source>[INFO] Reconnection attempt %1 of %2...</source>
        <translation>[INFO] 再接続を試行しています（%1 / %2 回目）...</translation>
    </message>
    <message>
        <source>Reconnecting (%1/%2)...</source>
        <translation>再接続中 (%1/%2)...</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting...
Attempt %1 of %2</source>
        <translation>接続が切断されました。再接続しています...
試行 %1 / %2 回目</translation>
    </message>
    <message>
        <source>Connection to scheduler service was lost and could not be restored.

The application will now close.</source>
        <translation>スケジューラーサービスとの接続が切断され、復旧できませんでした。

アプリケーションを終了します。</translation>
    </message>
    <message>
        <source>Not scheduled</source>
        <translation>未スケジュール</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>期限切れ</translation>
    </message>
    <message>
        <source>%1s left</source>
        <translation>残り %1 秒</translation>
    </message>
    <message>
        <source>%1m %2s left</source>
        <translation>残り %1 分 %2 秒</translation>
    </message>
    <message>
        <source>%1h %2m left</source>
        <translation>残り %1 時間 %2 分</translation>
    </message>
    <message>
        <source>%1d %2h left</source>
        <translation>残り %1 日 %2 時間</translation>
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
        <translation>タイムアウト</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>実行中</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>待機中</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Tasks: %1</source>
        <translation>タスク：%1</translation>
    </message>
    <message>
        <source> (in %1)</source>
        <translation> (グループ：%1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>選択なし</translation>
    </message>
    <message>
        <source>Please select a task to edit.</source>
        <translation>編集するタスクを選択してください。</translation>
    </message>
    <message>
        <source>Please select a task to delete.</source>
        <translation>削除するタスクを選択してください。</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>削除の確認</translation>
    </message>
    <message>
        <source>Are you sure you want to delete task &apos;%1&apos;?</source>
        <translation>タスク「%1」を削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Delete Error</source>
        <translation>削除エラー</translation>
    </message>
    <message>
        <source>Failed to delete task.</source>
        <translation>タスクを削除できませんでした。</translation>
    </message>
    <message>
        <source>Please select a task to trigger.</source>
        <translation>実行するタスクを選択してください。</translation>
    </message>
    <message>
        <source>Trigger Error</source>
        <translation>実行エラー</translation>
    </message>
    <message>
        <source>Failed to trigger task.</source>
        <translation>タスクを実行できませんでした。</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; is queued: it runs when the running task of its type has ended.</source>
        <translation>タスク「%1」はキューに入りました：同じ種類の実行中のタスクが終了すると実行されます。</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; started.</source>
        <translation>タスク「%1」を開始しました。</translation>
    </message>
    <message>
        <source>Toggle Error</source>
        <translation>切り替えエラー</translation>
    </message>
    <message>
        <source>Failed to toggle task status.</source>
        <translation>タスクの状態を切り替えられませんでした。</translation>
    </message>
    <message>
        <source>Task Runs</source>
        <translation>タスクの実行履歴</translation>
    </message>
    <message>
        <source>Task runs view not yet implemented.</source>
        <translation>タスクの実行履歴ビューはまだ実装されていません。</translation>
    </message>
    <message>
        <source>Task Logs</source>
        <translation>タスクのログ</translation>
    </message>
    <message>
        <source>Task logs view not yet implemented.</source>
        <translation>タスクのログビューはまだ実装されていません。</translation>
    </message>
    <message>
        <source>Export Logs</source>
        <translation>ログのエクスポート</translation>
    </message>
    <message>
        <source>Log export not yet implemented.</source>
        <translation>ログのエクスポートはまだ実装されていません。</translation>
    </message>
    <message>
        <source>Please select a group to edit.</source>
        <translation>編集するグループを選択してください。</translation>
    </message>
    <message>
        <source>Cannot Edit</source>
        <translation>編集できません</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be edited.</source>
        <translation>「グループなし」グループは編集できません。</translation>
    </message>
    <message>
        <source>Please select a group to delete.</source>
        <translation>削除するグループを選択してください。</translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation>削除できません</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be deleted.</source>
        <translation>「グループなし」グループは削除できません。</translation>
    </message>
    <message>
        <source>Are you sure you want to delete group &apos;%1&apos;?
Tasks in this group will be moved to &apos;Ungrouped&apos;.</source>
        <translation>グループ「%1」を削除してもよろしいですか？
このグループのタスクは「グループなし」に移動されます。</translation>
    </message>
    <message>
        <source>Failed to delete group.</source>
        <translation>グループを削除できませんでした。</translation>
    </message>
    <message>
        <source>Select Type</source>
        <translation>種類の選択</translation>
    </message>
    <message>
        <source>Please select a specific task type from the filter before creating a group.</source>
        <translation>グループを作成する前に、フィルターで特定のタスクの種類を選択してください。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Failed to enable all tasks in group.</source>
        <translation>グループ内のすべてのタスクを有効にできませんでした。</translation>
    </message>
    <message>
        <source>Failed to disable all tasks in group.</source>
        <translation>グループ内のすべてのタスクを無効にできませんでした。</translation>
    </message>
    <message>
        <source>Failed to trigger all tasks in group.</source>
        <translation>グループ内のすべてのタスクを実行できませんでした。</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all tasks in this group?</source>
        <translation>このグループのすべてのタスクを削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Failed to delete all tasks in group.</source>
        <translation>グループ内のすべてのタスクを削除できませんでした。</translation>
    </message>
    <message>
        <source>Failed to move task to group &apos;%1&apos;.</source>
        <translation>タスクをグループ「%1」に移動できませんでした。</translation>
    </message>
    <message>
        <source>Failed to move task to group.</source>
        <translation>タスクをグループに移動できませんでした。</translation>
    </message>
    <message>
        <source>No Tasks Found</source>
        <translation>タスクが見つかりません</translation>
    </message>
    <message>
        <source>No scheduled tasks were found.

Would you like to create one now?</source>
        <translation>スケジュールされたタスクが見つかりませんでした。

今すぐ作成しますか？</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; created</source>
        <translation>タスク「%1」を作成しました</translation>
    </message>
    <message>
        <source> (schedule: %1)</source>
        <translation> (スケジュール：%1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; updated</source>
        <translation>タスク「%1」を更新しました</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; deleted</source>
        <translation>タスク「%1」を削除しました</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; enabled</source>
        <translation>タスク「%1」を有効にしました</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; disabled</source>
        <translation>タスク「%1」を無効にしました</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution started</source>
        <translation>タスク「%1」の実行を開始しました</translation>
    </message>
    <message>
        <source> (run: %1)</source>
        <translation> (実行：%1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; completed successfully</source>
        <translation>タスク「%1」は正常に完了しました</translation>
    </message>
    <message>
        <source> (exit: %1)</source>
        <translation> (終了コード：%1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution failed</source>
        <translation>タスク「%1」の実行に失敗しました</translation>
    </message>
    <message>
        <source> - %1</source>
        <translation> - %1</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution timed out</source>
        <translation>タスク「%1」の実行がタイムアウトしました</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution cancelled</source>
        <translation>タスク「%1」の実行がキャンセルされました</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: completed successfully</source>
        <translation>タスク「%1」の遅れた報告：正常に完了しました</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution failed</source>
        <translation>タスク「%1」の遅れた報告：実行に失敗しました</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution timed out</source>
        <translation>タスク「%1」の遅れた報告：実行がタイムアウトしました</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution cancelled</source>
        <translation>タスク「%1」の遅れた報告：実行がキャンセルされました</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: %2</source>
        <translation>タスク「%1」の遅れた報告：%2</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; created</source>
        <translation>グループ「%1」を作成しました</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; updated</source>
        <translation>グループ「%1」を更新しました</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; deleted</source>
        <translation>グループ「%1」を削除しました</translation>
    </message>
    <message>
        <source>%1 on &apos;%2&apos;</source>
        <translation>%1：「%2」</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>未接続</translation>
    </message>
    <message>
        <source>Cannot refresh audit log because not connected to the service.</source>
        <translation>サービスに接続されていないため、監査ログを更新できません。</translation>
    </message>
    <message>
        <source>Specified Time</source>
        <translation>指定日時</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>毎日</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>毎週</translation>
    </message>
    <message>
        <source>Monitor App</source>
        <translation>アプリを監視</translation>
    </message>
    <message>
        <source>Monitor Folder</source>
        <translation>フォルダーを監視</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>グループなし</translation>
    </message>
    <message numerus="yes">
        <source>Failed to move %n task(s) to group &apos;%1&apos;.</source>
        <translation>
            <numerusform>%n 件のタスクをグループ「%1」に移動できませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>the service is busy with a database backup or restore</source>
        <translation>サービスはデータベースのバックアップまたは復元を実行中です</translation>
    </message>
    <message>
        <source>the service did not answer in time</source>
        <translation>サービスが時間内に応答しませんでした</translation>
    </message>
    <message>
        <source>Task list not refreshed: %1</source>
        <translation>タスク一覧を更新できませんでした：%1</translation>
    </message>
    <message>
        <source>Group list not refreshed: %1</source>
        <translation>グループ一覧を更新できませんでした：%1</translation>
    </message>
    <message>
        <source>Activity log not refreshed: %1</source>
        <translation>アクティビティログを更新できませんでした：%1</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskDialog</name>
    <message>
        <source>Create Task</source>
        <translation>タスクの作成</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>タスクの編集</translation>
    </message>
    <message>
        <source>Task Status : </source>
        <translation>タスクの状態： </translation>
    </message>
    <message>
        <source>ON</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>📋 Basic Information</source>
        <translation>📋 基本情報</translation>
    </message>
    <message>
        <source>Task Name (*):</source>
        <translation>タスク名 (*)：</translation>
    </message>
    <message>
        <source>Program Name (*):</source>
        <translation>プログラム名 (*)：</translation>
    </message>
    <message>
        <source>Target Program (*):</source>
        <translation>対象プログラム (*)：</translation>
    </message>
    <message>
        <source>Task Type (*):</source>
        <translation>タスクの種類 (*)：</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>グループ：</translation>
    </message>
    <message>
        <source>💾 Output Settings</source>
        <translation>💾 出力設定</translation>
    </message>
    <message>
        <source>Use Default Output</source>
        <translation>既定の出力を使用</translation>
    </message>
    <message>
        <source>Custom Output</source>
        <translation>カスタム出力</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>Custom Folder:</source>
        <translation>カスタムフォルダー：</translation>
    </message>
    <message>
        <source>File Name Pattern:</source>
        <translation>ファイル名のパターン：</translation>
    </message>
    <message>
        <source>🚀 Action Before Auto Start</source>
        <translation>🚀 自動開始前の操作</translation>
    </message>
    <message>
        <source>Run Program:</source>
        <translation>プログラムを実行：</translation>
    </message>
    <message>
        <source>e.g., </source>
        <translation>例： </translation>
    </message>
    <message>
        <source>Open URL:</source>
        <translation>URL を開く：</translation>
    </message>
    <message>
        <source>After completing the above steps, wait for a while for the data or page to load completely :</source>
        <translation>上記の手順の完了後、データやページが完全に読み込まれるまで待機する時間：</translation>
    </message>
    <message>
        <source>Wait for :</source>
        <translation>待機時間：</translation>
    </message>
    <message>
        <source>⏰ Start Target Program On</source>
        <translation>⏰ 対象プログラムの開始条件</translation>
    </message>
    <message>
        <source>📅 Specified Time</source>
        <translation>📅 指定日時</translation>
    </message>
    <message>
        <source>🔁 Every Day</source>
        <translation>🔁 毎日</translation>
    </message>
    <message>
        <source>📆 Every Week</source>
        <translation>📆 毎週</translation>
    </message>
    <message>
        <source>🖥️ Monitor App</source>
        <translation>🖥️ アプリを監視</translation>
    </message>
    <message>
        <source>📁 Monitor Folder</source>
        <translation>📁 フォルダーを監視</translation>
    </message>
    <message>
        <source>Specified Date/Time(*):</source>
        <translation>指定日時 (*)：</translation>
    </message>
    <message>
        <source>Daily Time (HH:MM:SS) *:</source>
        <translation>毎日の時刻 (HH:MM:SS) *：</translation>
    </message>
    <message>
        <source>Select Days (*):</source>
        <translation>曜日を選択 (*)：</translation>
    </message>
    <message>
        <source>Weekly Time (HH:MM:SS) *:</source>
        <translation>毎週の時刻 (HH:MM:SS) *：</translation>
    </message>
    <message>
        <source>Monitor Program (*):</source>
        <translation>監視するプログラム (*)：</translation>
    </message>
    <message>
        <source>Monitor Folder (*):</source>
        <translation>監視するフォルダー (*)：</translation>
    </message>
    <message>
        <source>e.g., .mp4,.avi,.mkv</source>
        <translation>例：.mp4,.avi,.mkv</translation>
    </message>
    <message>
        <source>File Extensions (*):</source>
        <translation>ファイル拡張子 (*)：</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop Condition</source>
        <translation>⏹️ 自動停止の条件</translation>
    </message>
    <message>
        <source>🚫 None</source>
        <translation>🚫 なし</translation>
    </message>
    <message>
        <source>⏱️ By Duration</source>
        <translation>⏱️ 時間の長さで</translation>
    </message>
    <message>
        <source>💾 By File Size</source>
        <translation>💾 ファイルサイズで</translation>
    </message>
    <message>
        <source>🕐 At Time</source>
        <translation>🕐 指定時刻に</translation>
    </message>
    <message>
        <source>Duration (*):</source>
        <translation>時間の長さ (*)：</translation>
    </message>
    <message>
        <source>Task File(s) Size (*):</source>
        <translation>タスクのファイルサイズ (*)：</translation>
    </message>
    <message>
        <source>Stop At Time (*):</source>
        <translation>停止時刻 (*)：</translation>
    </message>
    <message>
        <source>🏁 Action After Auto Stop</source>
        <translation>🏁 自動停止後の操作</translation>
    </message>
    <message>
        <source>❌ Close Program</source>
        <translation>❌ プログラムを閉じる</translation>
    </message>
    <message>
        <source>🔌 Shutdown Computer</source>
        <translation>🔌 コンピューターをシャットダウン</translation>
    </message>
    <message>
        <source>🖥️ Display Mode</source>
        <translation>🖥️ 表示モード</translation>
    </message>
    <message>
        <source>👁️ Show</source>
        <translation>👁️ 表示</translation>
    </message>
    <message>
        <source>🔽 Minimize</source>
        <translation>🔽 最小化</translation>
    </message>
    <message>
        <source>🙈 Hide</source>
        <translation>🙈 非表示</translation>
    </message>
    <message>
        <source>Test Task</source>
        <translation>テストタスク</translation>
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
        <translation>カスタム</translation>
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
        <translation>使用できる書式変数：

[YYYY-MM-DD] - 日付（例：2024-03-15）
[hh-mm-ss] - 時刻（例：14-30-45）
[TaskName] - タスク名
[Counter] - 自動増加カウンター

[Counter] を含まないファイル名の末尾には 4 桁の番号が付加されます。

例：[YYYY-MM-DD][hh-mm-ss]_[TaskName]
結果：[2024-03-15][14-30-45]_MyTask_0000.mp3</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>グループなし</translation>
    </message>
    <message>
        <source>📋 Basic Info</source>
        <translation>📋 基本情報</translation>
    </message>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ プログラムパラメーター</translation>
    </message>
    <message>
        <source>💾 Output</source>
        <translation>💾 出力</translation>
    </message>
    <message>
        <source>🚀 Before Start</source>
        <translation>🚀 開始前</translation>
    </message>
    <message>
        <source>⏰ Start Target Program</source>
        <translation>⏰ 対象プログラムの開始</translation>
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
        <translation>🖥️ 表示</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation>プログラムの選択</translation>
    </message>
    <message>
        <source>Select Program to Monitor</source>
        <translation>監視するプログラムの選択</translation>
    </message>
    <message>
        <source>Select Folder to Monitor</source>
        <translation>監視するフォルダーの選択</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>出力フォルダーの選択</translation>
    </message>
    <message>
        <source>File Name Pattern Help</source>
        <translation>ファイル名パターンのヘルプ</translation>
    </message>
    <message>
        <source>Critical Error!</source>
        <translation>重大なエラー</translation>
    </message>
    <message>
        <source>Task type mismatch!</source>
        <translation>タスクの種類が一致しません。</translation>
    </message>
    <message>
        <source>Task type not accepted!</source>
        <translation>このタスクの種類は受け付けられません。</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>入力エラー</translation>
    </message>
    <message>
        <source>Task name is required.</source>
        <translation>タスク名は必須です。</translation>
    </message>
    <message>
        <source>Program name is required.</source>
        <translation>プログラム名は必須です。</translation>
    </message>
    <message>
        <source>Target program is required.</source>
        <translation>対象プログラムは必須です。</translation>
    </message>
    <message>
        <source>Task type is required.</source>
        <translation>タスクの種類は必須です。</translation>
    </message>
    <message>
        <source>Specified date/time must be in the future.</source>
        <translation>指定日時には未来の日時を指定してください。</translation>
    </message>
    <message>
        <source>At least one weekday must be selected for EveryWeek mode.</source>
        <translation>「毎週」モードでは、曜日を 1 つ以上選択する必要があります。</translation>
    </message>
    <message>
        <source>Monitor program is required for monitorApp mode.</source>
        <translation>「アプリを監視」モードでは、監視するプログラムが必須です。</translation>
    </message>
    <message>
        <source>Monitor folder path is required for monitorFolder mode.</source>
        <translation>「フォルダーを監視」モードでは、監視するフォルダーのパスが必須です。</translation>
    </message>
    <message>
        <source>File extensions are required for monitorFolder mode.</source>
        <translation>「フォルダーを監視」モードでは、ファイル拡張子が必須です。</translation>
    </message>
    <message>
        <source>Stop time must be in the future.</source>
        <translation>停止時刻には未来の時刻を指定してください。</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>接続エラー</translation>
    </message>
    <message>
        <source>Not connected to daemon. Please connect first.</source>
        <translation>デーモンに接続されていません。先に接続してください。</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Task created successfully.</source>
        <translation>タスクを作成しました。</translation>
    </message>
    <message>
        <source>Task updated successfully.</source>
        <translation>タスクを更新しました。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Failed to save task. reason : </source>
        <translation>タスクを保存できませんでした。理由： </translation>
    </message>
    <message>
        <source>Programs (*)</source>
        <translation>プログラム (*)</translation>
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
            <numerusform> 分</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>火</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>水</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>木</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>金</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>土</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>日</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskTableWidget</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n 件のタスク</numerusform>
        </translation>
    </message>
</context>
</TS>
