<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Dialog</name>
    <message>
        <source>Batch Rename</source>
        <translation>一括名前変更</translation>
    </message>
    <message>
        <source>Please choose the batch to rename:</source>
        <translation>名前を変更するバッチを選択してください：</translation>
    </message>
    <message>
        <source>New Batch Name:</source>
        <translation>新しいバッチ名：</translation>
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
        <translation>エラー</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>字幕なし</translation>
    </message>
    <message>
        <source>Failed to play:
%1

Reason:
%2</source>
        <translation>再生できませんでした：
%1

理由：
%2</translation>
    </message>
    <message>
        <source>Loading audio files...</source>
        <translation>オーディオファイルを読み込んでいます...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <source>Loading: %1
(%2 / %3)</source>
        <translation>読み込み中：%1
(%2 / %3)</translation>
    </message>
    <message>
        <source>Add audio files</source>
        <translation>オーディオファイルを追加</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>[File Error]</source>
        <translation>[ファイルエラー]</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>合計：%1</translation>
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
        <translation>モノラル</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>ステレオ</translation>
    </message>
    <message>
        <source>%1ch</source>
        <translation>%1 ch</translation>
    </message>
    <message>
        <source>No track</source>
        <translation>トラックなし</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>ファイルなし</translation>
    </message>
    <message>
        <source>Total: 0:00</source>
        <translation>合計：0:00</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Failed to open file for writing: %1</source>
        <translation>書き込み用にファイルを開けませんでした：%1</translation>
    </message>
    <message>
        <source>Failed to open file for reading: %1</source>
        <translation>読み込み用にファイルを開けませんでした：%1</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>プレイリストを保存</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>テキストファイル (*.txt)</translation>
    </message>
    <message>
        <source>Load Playlist</source>
        <translation>プレイリストを読み込む</translation>
    </message>
    <message>
        <source>&amp;Open file folder</source>
        <translation>ファイルの場所を開く(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>プロパティ(&amp;P)</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>No files available for batch rename.</source>
        <translation>一括名前変更できるファイルがありません。</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>一括名前変更</translation>
    </message>
    <message>
        <source>No file was renamed.</source>
        <translation>名前が変更されたファイルはありません。</translation>
    </message>
    <message>
        <source>Invalid website URL.</source>
        <translation>Web サイトの URL が無効です。</translation>
    </message>
    <message>
        <source>Failed to open website:
%1</source>
        <translation>Web サイトを開けませんでした：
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
        <translation>巻き戻し</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>早送り</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>再生速度</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>前へ</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Repeat One</source>
        <translation>1 曲リピート</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>全曲リピート</translation>
    </message>
    <message>
        <source>Play All Once</source>
        <translation>すべて 1 回再生</translation>
    </message>
    <message>
        <source>Play Mode</source>
        <translation>再生モード</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>プレイリスト</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>ファイルを追加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>選択項目を削除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>すべてクリア</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>リストを保存</translation>
    </message>
    <message>
        <source>Load List</source>
        <translation>リストを読み込む</translation>
    </message>
    <message>
        <source>Edit your recordings: try our free audio editing tools.</source>
        <translation>録音を編集：無料のオーディオ編集ツールをお試しください。</translation>
    </message>
    <message>
        <source>Get it</source>
        <translation>入手する</translation>
    </message>
    <message>
        <source>The audio output could not be opened.</source>
        <translation>オーディオ出力を開けませんでした。</translation>
    </message>
    <message>
        <source>The audio output stopped working.</source>
        <translation>オーディオ出力が動作しなくなりました。</translation>
    </message>
</context>
<context>
    <name>MCsBatchRenamer</name>
    <message>
        <source>The new name is empty.</source>
        <translation>新しい名前が空です。</translation>
    </message>
    <message>
        <source>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation>新しい名前に「/」、「\」、「..」は使用できません。</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 は既に存在します</translation>
    </message>
    <message>
        <source>it could not be renamed</source>
        <translation>名前を変更できませんでした</translation>
    </message>
    <message>
        <source>its subtitle could not be renamed</source>
        <translation>字幕の名前を変更できませんでした</translation>
    </message>
    <message>
        <source>renamed, but its subtitle %1 kept its name</source>
        <translation>名前は変更されましたが、字幕 %1 の名前はそのままです</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) kept their names:</source>
        <translation>
            <numerusform>%n 個のファイルは名前が変更されませんでした：</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsCaptureEndTexts</name>
    <message>
        <source>PC sound capture stopped: the output device was removed</source>
        <translation>PC サウンドの取り込みを停止しました: 出力デバイスが取り外されました</translation>
    </message>
    <message>
        <source>PC sound capture stopped: the sound server went away</source>
        <translation>PC サウンドの取り込みを停止しました: サウンドサーバーとの接続が失われました</translation>
    </message>
    <message>
        <source>PC sound capture stopped: reading failed</source>
        <translation>PC サウンドの取り込みを停止しました: 読み取りに失敗しました</translation>
    </message>
    <message>
        <source>PC sound capture stopped: %1</source>
        <translation>PC サウンドの取り込みを停止しました: %1</translation>
    </message>
    <message>
        <source>Cannot capture PC sound: %1</source>
        <translation>PC サウンドを取り込めません: %1</translation>
    </message>
    <message>
        <source>Microphone capture stopped: %1 is no longer available</source>
        <translation>マイクの取り込みを停止しました: %1 は使用できなくなりました</translation>
    </message>
    <message>
        <source>Microphone capture stopped: the sound server went away</source>
        <translation>マイクの取り込みを停止しました: サウンドサーバーとの接続が失われました</translation>
    </message>
    <message>
        <source>Capture stopped: the sound server went away</source>
        <translation>取り込みを停止しました: サウンドサーバーとの接続が失われました</translation>
    </message>
</context>
<context>
    <name>MCsFilePropertyDialog</name>
    <message>
        <source>File Properties</source>
        <translation>ファイルのプロパティ</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>ファイルが存在しません。</translation>
    </message>
    <message>
        <source>[Basic Information]
</source>
        <translation>[基本情報]
</translation>
    </message>
    <message>
        <source>File Name: %1
</source>
        <translation>ファイル名：%1
</translation>
    </message>
    <message>
        <source>Path: %1
</source>
        <translation>パス：%1
</translation>
    </message>
    <message>
        <source>Size: %1 KB
</source>
        <translation>サイズ：%1 KB
</translation>
    </message>
    <message>
        <source>Created: %1
</source>
        <translation>作成日時：%1
</translation>
    </message>
    <message>
        <source>Modified: %1
</source>
        <translation>更新日時：%1
</translation>
    </message>
    <message>
        <source>[Audio Information]
</source>
        <translation>[オーディオ情報]
</translation>
    </message>
    <message>
        <source>Duration: %1
</source>
        <translation>再生時間：%1
</translation>
    </message>
    <message>
        <source>Bitrate: %1 kbps
</source>
        <translation>ビットレート：%1 kbps
</translation>
    </message>
    <message>
        <source>Sample Rate: %1 Hz
</source>
        <translation>サンプルレート：%1 Hz
</translation>
    </message>
    <message>
        <source>Channels: %1
</source>
        <translation>チャンネル：%1
</translation>
    </message>
    <message>
        <source>Audio information not available.
</source>
        <translation>オーディオ情報を取得できません。
</translation>
    </message>
</context>
<context>
    <name>MCsLogViewerDialog</name>
    <message>
        <source>Activity Log</source>
        <translation>アクティビティログ</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>すべてクリア</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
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
        <source>Clear Logs</source>
        <translation>ログを消去</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all logs? This action cannot be undone.</source>
        <translation>すべてのログを消去しますか？この操作は元に戻せません。</translation>
    </message>
</context>
<context>
    <name>MCsPL_AudioFileAutoEncoder</name>
    <message>
        <source>Session size limit reached.</source>
        <translation>セッションのサイズ上限に達しました。</translation>
    </message>
    <message>
        <source>No encoder found for format %1</source>
        <translation>形式 %1 のエンコーダーが見つかりません</translation>
    </message>
    <message>
        <source>Failed to allocate codec context</source>
        <translation>コーデックコンテキストを割り当てられませんでした</translation>
    </message>
    <message>
        <source>Failed to open codec: %1</source>
        <translation>コーデックを開けませんでした：%1</translation>
    </message>
    <message>
        <source>Unsupported input sample format</source>
        <translation>対応していない入力サンプル形式です</translation>
    </message>
    <message>
        <source>swr init failed</source>
        <translation>swr の初期化に失敗しました</translation>
    </message>
    <message>
        <source>av_audio_fifo_alloc failed</source>
        <translation>av_audio_fifo_alloc に失敗しました</translation>
    </message>
    <message>
        <source>Failed to open output file: %1</source>
        <translation>出力ファイルを開けませんでした：%1</translation>
    </message>
    <message>
        <source>Failed to allocate output context</source>
        <translation>出力コンテキストを割り当てられませんでした</translation>
    </message>
    <message>
        <source>Failed to create stream</source>
        <translation>ストリームを作成できませんでした</translation>
    </message>
    <message>
        <source>Failed to write header</source>
        <translation>ヘッダーを書き込めませんでした</translation>
    </message>
    <message>
        <source>av_samples_alloc failed</source>
        <translation>av_samples_alloc に失敗しました</translation>
    </message>
    <message>
        <source>swr_convert failed</source>
        <translation>swr_convert に失敗しました</translation>
    </message>
    <message>
        <source>av_audio_fifo_write failed</source>
        <translation>av_audio_fifo_write に失敗しました</translation>
    </message>
    <message>
        <source>Failed to allocate audio frame</source>
        <translation>オーディオフレームを割り当てられませんでした</translation>
    </message>
    <message>
        <source>Failed to send audio frame to the encoder: %1</source>
        <translation>オーディオフレームをエンコーダーに送信できませんでした：%1</translation>
    </message>
    <message>
        <source>Failed to allocate audio packet</source>
        <translation>オーディオパケットを割り当てられませんでした</translation>
    </message>
    <message>
        <source>Failed to receive encoded packet: %1</source>
        <translation>エンコード済みパケットを受信できませんでした：%1</translation>
    </message>
    <message>
        <source>Failed to write audio packet: %1</source>
        <translation>オーディオパケットを書き込めませんでした：%1</translation>
    </message>
    <message>
        <source>Slice limit reached.</source>
        <translation>分割数の上限に達しました。</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>The file name is too long</source>
        <translation>ファイル名が長すぎます</translation>
    </message>
</context>
<context>
    <name>MCsPL_ManagerPreprocessor</name>
    <message>
        <source>Recording stopped: reached %1 minute limit</source>
        <translation>録音を停止しました：%1 分の上限に達しました</translation>
    </message>
    <message>
        <source>Recording stopped: silence exceeded %1 seconds</source>
        <translation>録音を停止しました：無音が %1 秒を超えました</translation>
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
        <translation>再開</translation>
    </message>
    <message>
        <source>Click to open Voice-to-Text settings</source>
        <translation>クリックして音声テキスト変換の設定を開く</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>録音中</translation>
    </message>
    <message>
        <source>Record Paused</source>
        <translation>録音一時停止中</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Target output folder is empty!</source>
        <translation>出力先フォルダーが指定されていません。</translation>
    </message>
    <message>
        <source>Target output folder is not accessible:  %1</source>
        <translation>出力先フォルダーにアクセスできません：  %1</translation>
    </message>
    <message>
        <source>The audio devices for the chosen recording mode are missing.</source>
        <translation>選択した録音モードに必要なオーディオデバイスがありません。</translation>
    </message>
    <message>
        <source>Target output format is empty!</source>
        <translation>出力形式が指定されていません。</translation>
    </message>
    <message>
        <source>Target output format is not supported!</source>
        <translation>指定された出力形式には対応していません。</translation>
    </message>
    <message>
        <source>Failed to initialize audio pipeline!</source>
        <translation>オーディオパイプラインを初期化できませんでした。</translation>
    </message>
    <message>
        <source>start pipeline Manager failed!</source>
        <translation>パイプラインマネージャーを開始できませんでした。</translation>
    </message>
    <message>
        <source>Recording started in %1.</source>
        <translation>録音を開始しました（保存先：%1）。</translation>
    </message>
    <message>
        <source>The stopping condition has been met, and the recording program has stopped!</source>
        <translation>停止条件を満たしたため、録音を停止しました。</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>理由：</translation>
    </message>
    <message>
        <source>Stopping recording processes ... </source>
        <translation>録音処理を停止しています... </translation>
    </message>
    <message>
        <source>The recording was stopped because the program was asked to end (%1).</source>
        <translation>プログラムの終了が要求されたため、録音を停止しました (%1)。</translation>
    </message>
    <message>
        <source>The program was asked to end (%1) before the recording started.</source>
        <translation>録音開始前にプログラムの終了が要求されました (%1)。</translation>
    </message>
    <message>
        <source>No audio file was written.</source>
        <translation>オーディオファイルは書き込まれませんでした。</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>The recording stopped because an audio source was lost.</source>
        <translation>オーディオソースが失われたため、録音を停止しました。</translation>
    </message>
    <message>
        <source>The audio recorded before the loss is kept in the files.</source>
        <translation>失われる前に録音された音声はファイルに保存されています。</translation>
    </message>
    <message>
        <source>Initializing audio devices...</source>
        <translation>オーディオデバイスを初期化しています...</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>仮想</translation>
    </message>
    <message>
        <source>No Audio Source Selected</source>
        <translation>オーディオソースが選択されていません</translation>
    </message>
    <message>
        <source>No audio device available</source>
        <translation>利用できるオーディオデバイスがありません</translation>
    </message>
    <message>
        <source>The sound server is not running.</source>
        <translation>サウンドサーバーが実行されていません。</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>理由：</translation>
    </message>
    <message>
        <source>Switching audio source...</source>
        <translation>オーディオソースを切り替えています...</translation>
    </message>
    <message>
        <source>Failed to switch audio source!</source>
        <translation>オーディオソースを切り替えられませんでした。</translation>
    </message>
    <message>
        <source>Restarting audio pipeline...</source>
        <translation>オーディオパイプラインを再起動しています...</translation>
    </message>
    <message>
        <source>Failed to restart audio pipeline!</source>
        <translation>オーディオパイプラインを再起動できませんでした。</translation>
    </message>
    <message>
        <source>Applying settings, please wait...</source>
        <translation>設定を適用しています。お待ちください...</translation>
    </message>
    <message>
        <source>[Unrecognized]</source>
        <translation>[認識不能]</translation>
    </message>
    <message>
        <source>No Audio Device</source>
        <translation>オーディオデバイスなし</translation>
    </message>
    <message>
        <source>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</source>
        <translation>オーディオ入力（マイク）または出力（PC サウンド）デバイスが検出されませんでした。
オーディオデバイスを接続してから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>No Microphone</source>
        <translation>マイクなし</translation>
    </message>
    <message>
        <source>No Output Device</source>
        <translation>出力デバイスなし</translation>
    </message>
    <message>
        <source>Audio Input Devices Changed</source>
        <translation>オーディオ入力デバイスの変更</translation>
    </message>
    <message>
        <source>The list of audio input devices has changed. </source>
        <translation>オーディオ入力デバイスの一覧が変更されました。 </translation>
    </message>
    <message>
        <source>If you need to adjust your audio settings, please do so accordingly.</source>
        <translation>必要に応じてオーディオ設定を調整してください。</translation>
    </message>
    <message>
        <source>Audio Output Devices Changed</source>
        <translation>オーディオ出力デバイスの変更</translation>
    </message>
    <message>
        <source>The list of audio output devices has changed. </source>
        <translation>オーディオ出力デバイスの一覧が変更されました。 </translation>
    </message>
    <message>
        <source>Low Microphone Input</source>
        <translation>マイク入力が小さすぎます</translation>
    </message>
    <message>
        <source>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</source>
        <translation>マイクに近づくか、[設定] =&gt; [エフェクト] =&gt; [音量ゲイン] で入力音量を上げてください。</translation>
    </message>
    <message>
        <source>Volume Note</source>
        <translation>音量に関するお知らせ</translation>
    </message>
    <message>
        <source>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</source>
        <translation>音量が %1 を下回ると無音と判定されます。このしきい値は &lt;b&gt;[設定] → [音声起動システム] → [無音検出しきい値]&lt;/b&gt; で変更できます。</translation>
    </message>
    <message>
        <source>Voice-to-Text Help</source>
        <translation>音声テキスト変換のヘルプ</translation>
    </message>
    <message>
        <source>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</source>
        <translation>この機能は音声をリアルタイムでテキストに変換し、結果を TXT、SRT、DOCX ファイルとして保存できます。対応する GPU（NVIDIA、AMD、Intel）が必要です。</translation>
    </message>
    <message>
        <source>Checking schedule...</source>
        <translation>スケジュールを確認しています...</translation>
    </message>
    <message>
        <source>Failed to check</source>
        <translation>確認できませんでした</translation>
    </message>
    <message>
        <source>No auto-recording plan(s)</source>
        <translation>自動録音の予定はありません</translation>
    </message>
    <message>
        <source>No upcoming tasks in the next 30 minutes.</source>
        <translation>今後 30&#xa0;分以内に予定されているタスクはありません。</translation>
    </message>
    <message>
        <source>Upcoming in 30 min:</source>
        <translation>30&#xa0;分以内の予定：</translation>
    </message>
    <message>
        <source>Tallowick was not found in the program directory.</source>
        <translation>プログラムのフォルダーに Tallowick が見つかりません。</translation>
    </message>
    <message>
        <source>Failed to create temporary parameter file.</source>
        <translation>一時パラメーターファイルを作成できませんでした。</translation>
    </message>
    <message>
        <source>Launching Scheduler Manager, please wait...</source>
        <translation>スケジューラーマネージャーを起動しています。お待ちください...</translation>
    </message>
    <message>
        <source>Failed to launch Scheduler Manager:
%1</source>
        <translation>スケジューラーマネージャーを起動できませんでした：
%1</translation>
    </message>
    <message>
        <source>Silent ( &lt; %1)</source>
        <translation>無音（&lt; %1）</translation>
    </message>
    <message>
        <source>Mic volume too low</source>
        <translation>マイク音量が小さすぎます</translation>
    </message>
    <message>
        <source>Mic volume normal</source>
        <translation>マイク音量は正常です</translation>
    </message>
    <message>
        <source>Voice-to-Text is not available: %1</source>
        <translation>音声テキスト変換は使用できません：%1</translation>
    </message>
    <message>
        <source>Display Language</source>
        <translation>表示言語</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>録音ソース：</translation>
    </message>
    <message>
        <source>Voice to Text :</source>
        <translation>音声テキスト変換：</translation>
    </message>
    <message>
        <source>show voice to text panel</source>
        <translation>音声テキスト変換パネルを表示</translation>
    </message>
    <message>
        <source>PC sounds and Mic</source>
        <translation>PC サウンドとマイク</translation>
    </message>
    <message>
        <source>PC sounds</source>
        <translation>PC サウンド</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Auto Record</source>
        <translation>自動録音</translation>
    </message>
    <message>
        <source>Status: None</source>
        <translation>状態：なし</translation>
    </message>
    <message>
        <source>Mic:</source>
        <translation>マイク：</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>音量：</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>出力形式：</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>出力フォルダー：</translation>
    </message>
    <message>
        <source>Choose a folder to store the audio files</source>
        <translation>オーディオファイルの保存先フォルダーを選択</translation>
    </message>
    <message>
        <source>Audio Player(Play audio files)</source>
        <translation>オーディオプレーヤー（オーディオファイルを再生）</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>録音</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>自動停止</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>最近</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>最近のアクティビティはありません</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>すべて表示</translation>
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
        <translation>録音時間を見積もれません。</translation>
    </message>
    <message>
        <source>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</source>
        <translation>現在の設定（%1 %2 Hz / %3 ch、%4 kbps）では、1 ファイルあたり約 %5 録音できます。</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</source>
        <translation>推定合計時間は約 %1 です（%2 %3 Hz / %4 ch、%5 kbps）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</source>
        <translation>現在の設定（%1 非圧縮）では、1 ファイルあたりの録音時間はデバイスのサンプルレートとチャンネル数によって異なります。</translation>
    </message>
    <message>
        <source>Total duration depends on device sample rate and channels (%1 uncompressed).</source>
        <translation>合計時間はデバイスのサンプルレートとチャンネル数によって異なります（%1 非圧縮）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</source>
        <translation>現在の設定（%1 ロスレス、%2 Hz / %3 ch）では、1 ファイルあたり約 %4～%5 録音できます（音声の内容によって異なります）。</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</source>
        <translation>推定合計時間は約 %1～%2 です（%3 ロスレス、音声の内容によって異なります）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</source>
        <translation>現在の設定（%1 ロスレス）では、1 ファイルあたりの録音時間は音声の内容とデバイスのパラメーターによって異なります。</translation>
    </message>
    <message>
        <source>Total duration depends on audio content and device parameters (%1 lossless).</source>
        <translation>合計時間は音声の内容とデバイスのパラメーターによって異なります（%1 ロスレス）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</source>
        <translation>現在の設定（%1 の平均ビットレート約 %2、音声の内容によって異なります）では、1 ファイルあたり約 %3～%4 録音できます。</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</source>
        <translation>推定合計時間は約 %1～%2 です（%3 の平均ビットレート、音声の内容によって異なります）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 kbps), each file records about %2.</source>
        <translation>現在の設定（%1 kbps）では、1 ファイルあたり約 %2 録音できます。</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1.</source>
        <translation>推定合計時間は約 %1 です。</translation>
    </message>
    <message>
        <source>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</source>
        <translation>現在の設定（VBR 約 %1 kbps）では、1 ファイルあたり約 %2～%3 録音できます。</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</source>
        <translation>推定合計時間は約 %1～%2 です（VBR %3 kbps）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</source>
        <translation>現在の設定（%1 形式）では、1 ファイルあたりの録音時間は実際のエンコードビットレートによって異なります。</translation>
    </message>
    <message>
        <source>Total duration depends on the actual encoded bitrate.</source>
        <translation>合計時間は実際のエンコードビットレートによって異なります。</translation>
    </message>
    <message>
        <source>Unable to estimate the file size.</source>
        <translation>ファイルサイズを見積もれません。</translation>
    </message>
    <message>
        <source>The estimated size of each file is about %1.</source>
        <translation>1 ファイルあたりの推定サイズは約 %1 です。</translation>
    </message>
    <message>
        <source>The file size depends on device sample rate and channels.</source>
        <translation>ファイルサイズはデバイスのサンプルレートとチャンネル数によって異なります。</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (depending on audio content).</source>
        <translation>1 ファイルあたりの推定サイズは約 %1～%2 です（音声の内容によって異なります）。</translation>
    </message>
    <message>
        <source>The file size depends on audio content and device parameters.</source>
        <translation>ファイルサイズは音声の内容とデバイスのパラメーターによって異なります。</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</source>
        <translation>1 ファイルあたりの推定サイズは約 %1～%2 です（%3 の平均ビットレートは音声の内容によって異なります）。</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2.</source>
        <translation>1 ファイルあたりの推定サイズは約 %1～%2 です。</translation>
    </message>
    <message>
        <source>The file size depends on the actual encoded bitrate.</source>
        <translation>ファイルサイズは実際のエンコードビットレートによって異なります。</translation>
    </message>
    <message>
        <source>With the current settings, each file records up to %1.</source>
        <translation>現在の設定では、1 ファイルあたり最大 %1 録音できます。</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>1 つのファイルが &lt;b&gt;%1&lt;/b&gt; に達すると録音を停止します。</translation>
    </message>
    <message>
        <source>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</source>
        <translation>このセッションの合計出力は &lt;b&gt;%1 MB&lt;/b&gt; までに制限されています。%2</translation>
    </message>
    <message>
        <source>The recording stops when either limit is reached first.</source>
        <translation>いずれかの上限に先に達した時点で録音を停止します。</translation>
    </message>
    <message>
        <source>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>注意：現在の分割モードでは、各ファイルは &lt;b&gt;%1&lt;/b&gt; を超えられません。&lt;b&gt;%2&lt;/b&gt; 変更するには、[設定] -&gt; [ファイル長の制限] -&gt; [制限の種類] をクリックしてください。</translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Open the folder in the file manager</source>
        <translation>ファイルマネージャーでフォルダーを開く</translation>
    </message>
    <message>
        <source>Recording stopped: reached the stop time %1</source>
        <translation>録音を停止しました：停止時刻 %1 に達しました</translation>
    </message>
    <message numerus="yes">
        <source>Recording stopped. %n file(s). Duration %1. Total %2.</source>
        <translation>
            <numerusform>録音を停止しました。ファイル数 %n、録音時間 %1、合計サイズ %2。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s), %1 coming in 30m</source>
        <translation>
            <numerusform>タスク %n 件、30&#xa0;分以内に %1 件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n 秒</numerusform>
        </translation>
    </message>
    <message>
        <source>mono</source>
        <translation>モノラル</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>ステレオ</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 チャンネル</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz.</source>
        <translation>%1 は %2 Hz でエンコードできません。</translation>
    </message>
    <message>
        <source>%1 cannot encode %2.</source>
        <translation>%1 は%2でエンコードできません。</translation>
    </message>
    <message>
        <source>%1 cannot encode %2 at %3 Hz %4.</source>
        <translation>%1 は %3 Hz %4 で %2 をエンコードできません。</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz %3 (%4).</source>
        <translation>%1 は %2 Hz %3 でエンコードできません（%4）。</translation>
    </message>
    <message>
        <source>Choose other values for this format in the settings.</source>
        <translation>設定でこの形式に別の値を選んでください。</translation>
    </message>
    <message>
        <source>A serious error occurred in the processing workflow! The recording has stopped.</source>
        <translation>処理中に重大なエラーが発生しました。録音を停止しました。</translation>
    </message>
    <message>
        <source>Note: The current splitting mode does not split recordings: each recording is written to one file. To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>注意：現在の分割モードでは録音を分割しません。各録音は 1 つのファイルに書き込まれます。変更するには、[設定] -&gt; [ファイル長の制限] -&gt; [制限の種類] をクリックしてください。</translation>
    </message>
    <message>
        <source>The sound server does not answer.</source>
        <translation>サウンドサーバーが応答しません。</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>不明なデバイス</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1（見つかりません）</translation>
    </message>
    <message>
        <source>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;%1&quot; mode.</source>
        <translation>現在の録音モードにはマイクが必要ですが、マイクデバイスが検出されませんでした。
マイクを接続するか、「%1」モードに切り替えてください。</translation>
    </message>
    <message>
        <source>No microphone device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>マイクデバイスが検出されませんでした。録音モードを「%1」に切り替えます。</translation>
    </message>
    <message>
        <source>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;%1&quot; mode.</source>
        <translation>現在の録音モードには PC サウンドの出力デバイスが必要ですが、検出されませんでした。
オーディオ出力デバイスを接続するか、「%1」モードに切り替えてください。</translation>
    </message>
    <message>
        <source>No PC sound output device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>PC サウンドの出力デバイスが検出されませんでした。録音モードを「%1」に切り替えます。</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>サウンドサーバーを待っています...</translation>
    </message>
    <message>
        <source>Waiting for the audio devices...</source>
        <translation>オーディオデバイスを待っています...</translation>
    </message>
    <message>
        <source>Files kept: %1</source>
        <translation>保持したファイル: %1</translation>
    </message>
    <message>
        <source>No microphone was found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>実行開始時にマイクが見つかりませんでした。PC の音声のみを録音しました。</translation>
    </message>
    <message>
        <source>The microphone &quot;%1&quot; was not found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>実行開始時にマイク「%1」が見つかりませんでした。PC の音声のみを録音しました。</translation>
    </message>
    <message>
        <source>No PC sound output device was found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>実行開始時に PC の音声出力デバイスが見つかりませんでした。マイクのみを録音しました。</translation>
    </message>
    <message>
        <source>The PC sound output device &quot;%1&quot; was not found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>実行開始時に PC の音声出力デバイス「%1」が見つかりませんでした。マイクのみを録音しました。</translation>
    </message>
</context>
<context>
    <name>MCsQtDownloader</name>
    <message>
        <source>Only https addresses can be downloaded: %1</source>
        <translation>ダウンロードできるのは https のアドレスのみです：%1</translation>
    </message>
    <message>
        <source>Failed to create network request</source>
        <translation>ネットワーク要求を作成できませんでした</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>Download completed successfully</source>
        <translation>ダウンロードが完了しました</translation>
    </message>
    <message>
        <source>Too many redirects (limit: %1)</source>
        <translation>リダイレクトが多すぎます（上限：%1）</translation>
    </message>
    <message>
        <source>Redirect to an insecure address refused: %1</source>
        <translation>安全でないアドレスへのリダイレクトを拒否しました：%1</translation>
    </message>
    <message>
        <source>Failed to create redirected request</source>
        <translation>リダイレクト先への要求を作成できませんでした</translation>
    </message>
    <message>
        <source>Connection to server timed out (no data for %1 seconds)</source>
        <translation>サーバーへの接続がタイムアウトしました（%1 秒間データがありません）</translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation>不明なネットワークエラー</translation>
    </message>
    <message>
        <source>Download cancelled by user</source>
        <translation>ダウンロードはユーザーによってキャンセルされました</translation>
    </message>
    <message>
        <source>The download host is not configured. Set the host name in the recorder&apos;s settings file.</source>
        <translation>ダウンロードサーバーが設定されていません。レコーダーの設定ファイルにサーバー名を設定してください。</translation>
    </message>
    <message>
        <source>The download host &quot;%1&quot; is not configured: it is a placeholder name. Set the real host name in the recorder&apos;s settings file.</source>
        <translation>ダウンロードサーバー「%1」は設定されていません（仮の名前です）。レコーダーの設定ファイルに実際のサーバー名を設定してください。</translation>
    </message>
</context>
<context>
    <name>MCsRecordSettingsDialog</name>
    <message>
        <source>Virtual</source>
        <translation>仮想</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>録音設定</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Mixed (Output + Input)</source>
        <translation>ミックス（出力 + 入力）</translation>
    </message>
    <message>
        <source>Only PC Sound (Output)</source>
        <translation>PC サウンドのみ（出力）</translation>
    </message>
    <message>
        <source>Only Microphone (Input)</source>
        <translation>マイクのみ（入力）</translation>
    </message>
    <message>
        <source>Adjust the volume ratio</source>
        <translation>音量比の調整</translation>
    </message>
    <message>
        <source>Adjust the balance between microphone input and PC audio in the final recording.</source>
        <translation>最終的な録音でのマイク入力と PC オーディオのバランスを調整します。</translation>
    </message>
    <message>
        <source>Mic Volume</source>
        <translation>マイク音量</translation>
    </message>
    <message>
        <source>PC Volume</source>
        <translation>PC 音量</translation>
    </message>
    <message>
        <source>Input Devices (Microphone)</source>
        <translation>入力デバイス（マイク）</translation>
    </message>
    <message>
        <source>Default input: (not detected)</source>
        <translation>既定の入力：（検出されません）</translation>
    </message>
    <message>
        <source>System Playback Devices (Output)</source>
        <translation>システムの再生デバイス（出力）</translation>
    </message>
    <message>
        <source>Default output: (not detected)</source>
        <translation>既定の出力：（検出されません）</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Loading audio devices...</source>
        <translation>オーディオデバイスを読み込んでいます...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>お待ちください</translation>
    </message>
    <message>
        <source>Current OS Default output: %1</source>
        <translation>現在の OS 既定の出力：%1</translation>
    </message>
    <message>
        <source>Current OS Default input: %1</source>
        <translation>現在の OS 既定の入力：%1</translation>
    </message>
    <message>
        <source>PC audio is louder in the mix.</source>
        <translation>ミックスでは PC オーディオが大きくなります。</translation>
    </message>
    <message>
        <source>Balanced mix between microphone and PC audio.</source>
        <translation>マイクと PC オーディオを均等にミックスします。</translation>
    </message>
    <message>
        <source>Microphone is louder in the mix.</source>
        <translation>ミックスではマイクが大きくなります。</translation>
    </message>
    <message>
        <source>The sound server is not running. The devices are listed again as soon as it answers.</source>
        <translation>サウンドサーバーが実行されていません。応答があり次第、デバイスを再び一覧表示します。</translation>
    </message>
    <message>
        <source>The sound server does not answer. The devices are listed again as soon as it answers.</source>
        <translation>サウンドサーバーが応答しません。応答があり次第、デバイスを再び一覧表示します。</translation>
    </message>
</context>
<context>
    <name>MCsScheduledStart</name>
    <message>
        <source>The scheduled recording was not started: %1</source>
        <translation>予約録音は開始されませんでした: %1</translation>
    </message>
</context>
<context>
    <name>MCsSettingsDialog</name>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Voice Activation System</source>
        <translation>音声起動システム</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>エフェクト</translation>
    </message>
    <message>
        <source>File Length Limitation</source>
        <translation>ファイル長の制限</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>ホットキー</translation>
    </message>
    <message>
        <source>Voice to Text</source>
        <translation>音声テキスト変換</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>録音ソース：</translation>
    </message>
    <message>
        <source>PC Sounds and Microphone</source>
        <translation>PC サウンドとマイク</translation>
    </message>
    <message>
        <source>PC Sounds</source>
        <translation>PC サウンド</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>オーディオ設定</translation>
    </message>
    <message>
        <source>enable VBR if supported</source>
        <translation>対応している場合は VBR を有効にする</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>出力形式：</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>ビットレート：</translation>
    </message>
    <message>
        <source>Audio Sample:</source>
        <translation>サンプルレート：</translation>
    </message>
    <message>
        <source>Audio Channels:</source>
        <translation>チャンネル：</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>出力フォルダー：</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>Specify prefix for the file name:</source>
        <translation>ファイル名のプレフィックス：</translation>
    </message>
    <message>
        <source>(Optional)</source>
        <translation>（省略可）</translation>
    </message>
    <message>
        <source>Specify the naming convention:</source>
        <translation>命名規則：</translation>
    </message>
    <message>
        <source>Only the following placeholders are supported:
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
&quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</source>
        <translation>使用できるプレースホルダーは次のとおりです：
&quot;YYYY&quot; は年、&quot;MM&quot; は月、&quot;DD&quot; は日
&quot;hh&quot; は時、&quot;mm&quot; は分、&quot;ss&quot; は秒。</translation>
    </message>
    <message>
        <source>Silence detection threshold:</source>
        <translation>無音検出しきい値：</translation>
    </message>
    <message>
        <source>It recongnizes input level below the threshold as silence.</source>
        <translation>入力レベルがしきい値を下回ると無音と判定します。</translation>
    </message>
    <message>
        <source>Refer:</source>
        <translation>目安：</translation>
    </message>
    <message>
        <source>Very quiet (breathing, whispering)  </source>
        <translation>非常に静か（呼吸、ささやき）  </translation>
    </message>
    <message>
        <source>Quiet environment (library, soft room tone)  </source>
        <translation>静かな環境（図書館、静かな室内）  </translation>
    </message>
    <message>
        <source>Moderate background noise (office, home ambience)  </source>
        <translation>中程度の背景ノイズ（オフィス、家庭内）  </translation>
    </message>
    <message>
        <source>Normal conversation level at 1 meter</source>
        <translation>1 m の距離での通常の会話</translation>
    </message>
    <message>
        <source>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</source>
        <translation>注意：無音かどうかは、選択した「録音ソース」に基づき、取り込んだすべての音声データを使って判定します。</translation>
    </message>
    <message>
        <source>Start/Pause Mode</source>
        <translation>開始/一時停止モード</translation>
    </message>
    <message>
        <source>Pause recording after</source>
        <translation>無音が</translation>
    </message>
    <message>
        <source>seconds of silence. </source>
        <translation>秒続いたら録音を一時停止 </translation>
    </message>
    <message>
        <source>Continue recording(write sound data to current file) when sound are detected.</source>
        <translation>音声を検出したら録音を続行する（現在のファイルに書き込む）。</translation>
    </message>
    <message>
        <source>Start a new recording(write sound data to new file) when sound are detected.</source>
        <translation>音声を検出したら新しい録音を開始する（新しいファイルに書き込む）。</translation>
    </message>
    <message>
        <source>Stop recording after</source>
        <translation>無音が</translation>
    </message>
    <message>
        <source>seconds of silence.</source>
        <translation>秒続いたら録音を停止</translation>
    </message>
    <message>
        <source>Noise suppression mode</source>
        <translation>ノイズ抑制モード</translation>
    </message>
    <message>
        <source>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</source>
        <translation>ノイズ抑制モードは背景ノイズを低減し、録音をよりクリアにします。</translation>
    </message>
    <message>
        <source>Volume Gain:</source>
        <translation>音量ゲイン：</translation>
    </message>
    <message>
        <source>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</source>
        <translation>[マイクのみ] 音量ゲインは音声の音量を上げ、よりはっきりと力強く聞こえるようにします。</translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation>制限の種類</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>FLL mode</source>
        <translation>上限到達時の動作</translation>
    </message>
    <message>
        <source>Create a new file when the limit is reached.</source>
        <translation>上限に達したら新しいファイルを作成します。</translation>
    </message>
    <message>
        <source>Stop recording when the limit is reached.</source>
        <translation>上限に達したら録音を停止します。</translation>
    </message>
    <message>
        <source>Limit total output size per recording process.</source>
        <translation>1 回の録音あたりの合計出力サイズを制限します。</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Once reach the limitation, the record process will be stopped.</source>
        <translation>上限に達すると録音を停止します。</translation>
    </message>
    <message>
        <source>Start / Stop:</source>
        <translation>開始/停止：</translation>
    </message>
    <message>
        <source>Enable Voice to Text</source>
        <translation>音声テキスト変換を有効にする</translation>
    </message>
    <message>
        <source>Voice to Text is disabled.</source>
        <translation>音声テキスト変換は無効です。</translation>
    </message>
    <message>
        <source>Voice to Text Settings</source>
        <translation>音声テキスト変換の設定</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>ダウンロード...</translation>
    </message>
    <message>
        <source>Download a model from the official repository</source>
        <translation>公式リポジトリからモデルをダウンロード</translation>
    </message>
    <message>
        <source>Enable Flash Attention (requires compatible GPU)</source>
        <translation>Flash Attention を有効にする（対応 GPU が必要）</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>言語：</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>モデル：</translation>
    </message>
    <message>
        <source>GPU Device:</source>
        <translation>GPU デバイス：</translation>
    </message>
    <message>
        <source>No-Speech Filter Threshold : </source>
        <translation>非音声フィルターのしきい値： </translation>
    </message>
    <message>
        <source>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</source>
        <translation>音声に発話が含まれない確率です。値が高いものは [認識不能] と表示されます。</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>(determined by sample rate)</source>
        <translation>（サンプルレートで決定）</translation>
    </message>
    <message>
        <source>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</source>
        <translation>PCM 形式（WAV、AIFF など）のビットレートは、サンプルレート、チャンネル数、ビット深度で決まる固定値です。</translation>
    </message>
    <message>
        <source>(lossless, varies by content)</source>
        <translation>（ロスレス、内容により変動）</translation>
    </message>
    <message>
        <source>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</source>
        <translation>ロスレス形式（FLAC など）のビットレートは音声の内容によって変動します。</translation>
    </message>
    <message>
        <source> (Mono)</source>
        <translation> (モノラル)</translation>
    </message>
    <message>
        <source> (Stereo)</source>
        <translation> (ステレオ)</translation>
    </message>
    <message>
        <source>What is VBR?</source>
        <translation>VBR とは？</translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</source>
        <translation>VBR（可変ビットレート）では、エンコーダーが音声の複雑さに応じてビットレートを動的に調整します。録音全体で一定のビットレートを使う CBR（固定ビットレート）と比べて、全体的な音質が向上し、ファイルサイズも小さくなることがあります。</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>出力フォルダーの選択</translation>
    </message>
    <message>
        <source>(No controller available)</source>
        <translation>（使用できるコントローラーがありません）</translation>
    </message>
    <message>
        <source>(No models found)</source>
        <translation>（モデルが見つかりません）</translation>
    </message>
    <message>
        <source>No GPU devices found</source>
        <translation>GPU デバイスが見つかりません</translation>
    </message>
    <message>
        <source>(None) - %1</source>
        <translation>（なし）- %1</translation>
    </message>
    <message>
        <source> (not supported by model)</source>
        <translation> (モデル非対応)</translation>
    </message>
    <message>
        <source>Model and system configuration are compatible.</source>
        <translation>モデルとシステム構成に互換性があります。</translation>
    </message>
    <message>
        <source>Cannot enable: No model available. Please download a model first.</source>
        <translation>有効にできません：使用できるモデルがありません。先にモデルをダウンロードしてください。</translation>
    </message>
    <message>
        <source>Voice to Text is enabled.</source>
        <translation>音声テキスト変換は有効です。</translation>
    </message>
    <message>
        <source>Warning: No GPU device found. Running on CPU may be very slow.</source>
        <translation>警告：GPU デバイスが見つかりません。CPU で実行すると非常に遅くなる可能性があります。</translation>
    </message>
    <message>
        <source>Downloading model meta, please wait...</source>
        <translation>モデル情報をダウンロードしています。お待ちください...</translation>
    </message>
    <message>
        <source>Cannot open meta file for reading.</source>
        <translation>メタファイルを読み込み用に開けません。</translation>
    </message>
    <message>
        <source>Cannot download meta file: </source>
        <translation>メタファイルをダウンロードできません： </translation>
    </message>
    <message>
        <source>Invalid meta file format.</source>
        <translation>メタファイルの形式が無効です。</translation>
    </message>
    <message>
        <source>No models available for download. Please contact support agents.</source>
        <translation>ダウンロードできるモデルがありません。サポート担当者にお問い合わせください。</translation>
    </message>
    <message>
        <source>Invalid model selection.</source>
        <translation>モデルの選択が無効です。</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is already downloaded at:
%2</source>
        <translation>モデル「%1」は既にダウンロードされています：
%2</translation>
    </message>
    <message>
        <source>Downloading files...</source>
        <translation>ファイルをダウンロードしています...</translation>
    </message>
    <message>
        <source>Downloading model file...
You may cancel and resume later.</source>
        <translation>モデルファイルをダウンロードしています...
キャンセルして後で再開できます。</translation>
    </message>
    <message>
        <source>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</source>
        <translation>現在：%1% — 厳しいフィルター。明瞭な音声の静かな環境に適しています。騒がしい環境では有効な音声を取りこぼすことがあります。</translation>
    </message>
    <message>
        <source>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</source>
        <translation>現在：%1% — 中程度のフィルター。リアルタイム字幕や日常の使用に適しています。有効な音声の保持とノイズ除去のバランスを取ります。</translation>
    </message>
    <message>
        <source>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</source>
        <translation>現在：%1% — 標準フィルター（推奨）。一般的な録音や会議の文字起こしに適しています。誤検出と取りこぼしのバランスを取ります。</translation>
    </message>
    <message>
        <source>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</source>
        <translation>現在：%1% — 緩いフィルター。境界的なものも含め、ほとんどの音声セグメントを残します。騒がしい環境や小さな声での取りこぼしを防ぐのに適しています。</translation>
    </message>
    <message>
        <source>Voice to Text: No model selected. Please select a model or disable the feature.</source>
        <translation>音声テキスト変換：モデルが選択されていません。モデルを選択するか、機能を無効にしてください。</translation>
    </message>
    <message>
        <source>Voice to Text: %1</source>
        <translation>音声テキスト変換：%1</translation>
    </message>
    <message>
        <source>Output directory does not exist: %1</source>
        <translation>出力フォルダーが存在しません：%1</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>入力エラー</translation>
    </message>
    <message>
        <source>Voice-to-Text language is not selected or invalid.</source>
        <translation>音声テキスト変換の言語が選択されていないか、無効です。</translation>
    </message>
    <message>
        <source>Voice-to-Text model path is empty.</source>
        <translation>音声テキスト変換のモデルパスが空です。</translation>
    </message>
    <message>
        <source>Voice-to-Text model file does not exist.</source>
        <translation>音声テキスト変換のモデルファイルが存在しません。</translation>
    </message>
    <message>
        <source>Selected GPU device ID (%1) is invalid. Total available devices: %2.</source>
        <translation>選択した GPU デバイス ID (%1) は無効です。使用可能なデバイス数：%2。</translation>
    </message>
    <message>
        <source>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</source>
        <translation>デバイス「%2」の空き GPU メモリ（%1 MB）は、選択した音声テキスト変換モデルには不足している可能性があります（推定必要量：%3 MB）。

モデルを正しく読み込めないか、実行できない可能性があります。</translation>
    </message>
    <message>
        <source>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</source>
        <translation>使用可能なシステムメモリ（%1 MB）は、選択した音声テキスト変換モデルには不足している可能性があります（推定必要量：%2 MB）。

モデルを正しく読み込めないか、実行できない可能性があります。</translation>
    </message>
    <message>
        <source>Downloaded file not found: </source>
        <translation>ダウンロードしたファイルが見つかりません： </translation>
    </message>
    <message>
        <source>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</source>
        <translation>ダウンロードしたファイルが破損しています（ダウンロードしたファイルの MD5 は %1、正しい MD5 は %2）。もう一度ダウンロードしてください。</translation>
    </message>
    <message>
        <source>Failed to move downloaded file to target location.</source>
        <translation>ダウンロードしたファイルを保存先に移動できませんでした。</translation>
    </message>
    <message>
        <source>In file names, / \ : * ? &quot; &lt; &gt; | become &quot;_&quot; and leading dots are dropped.</source>
        <translation>ファイル名の / \ : * ? &quot; &lt; &gt; | は「_」になり、先頭のドットは削除されます。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>続行しますか？</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>例: %1</translation>
    </message>
    <message>
        <source>Voice-to-Text model file cannot be read as a whisper model.</source>
        <translation>音声テキスト変換のモデルファイルを Whisper モデルとして読み込めません。</translation>
    </message>
</context>
<context>
    <name>MCsSubtitlePanel</name>
    <message>
        <source>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</source>
        <translation>コンピューターの性能によっては、字幕が %1～%2 秒遅れて表示されることがあります。</translation>
    </message>
    <message>
        <source>Live Subtitles</source>
        <translation>ライブ字幕</translation>
    </message>
    <message>
        <source>Auto-scroll to latest subtitles</source>
        <translation>最新の字幕まで自動スクロール</translation>
    </message>
    <message>
        <source>Copy all subtitles to clipboard</source>
        <translation>すべての字幕をクリップボードにコピー</translation>
    </message>
    <message>
        <source>Clear all subtitles</source>
        <translation>すべての字幕を消去</translation>
    </message>
    <message>
        <source>Close panel</source>
        <translation>パネルを閉じる</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>前のページ</translation>
    </message>
    <message>
        <source>Scroll Up One Line</source>
        <translation>1 行上へスクロール</translation>
    </message>
    <message>
        <source>Scroll Down One Line</source>
        <translation>1 行下へスクロール</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>次のページ</translation>
    </message>
    <message>
        <source>Include timestamps when saving</source>
        <translation>保存時にタイムスタンプを含める</translation>
    </message>
    <message>
        <source>Save TXT</source>
        <translation>TXT を保存</translation>
    </message>
    <message>
        <source>Save SRT</source>
        <translation>SRT を保存</translation>
    </message>
    <message>
        <source>Save DOCX</source>
        <translation>DOCX を保存</translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation>ファイルに書き込めません：%1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>No subtitle data available.</source>
        <translation>字幕データがありません。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Save as TXT</source>
        <translation>TXT として保存</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>テキストファイル (*.txt)</translation>
    </message>
    <message>
        <source>TXT file saved to:
%1</source>
        <translation>TXT ファイルを保存しました：
%1</translation>
    </message>
    <message>
        <source>Save as SRT</source>
        <translation>SRT として保存</translation>
    </message>
    <message>
        <source>SRT Subtitle Files (*.srt)</source>
        <translation>SRT 字幕ファイル (*.srt)</translation>
    </message>
    <message>
        <source>SRT file saved to:
%1</source>
        <translation>SRT ファイルを保存しました：
%1</translation>
    </message>
    <message>
        <source>Save as DOCX</source>
        <translation>DOCX として保存</translation>
    </message>
    <message>
        <source>DOCX Files (*.docx)</source>
        <translation>DOCX ファイル (*.docx)</translation>
    </message>
    <message>
        <source>DOCX file saved to:
%1</source>
        <translation>DOCX ファイルを保存しました：
%1</translation>
    </message>
</context>
<context>
    <name>MCsUserOpLogManager</name>
    <message>
        <source>Schedule</source>
        <translation>スケジュール</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>たった今</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>%n 日前</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>%n 時間前</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>%n 分前</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsVoiceToTextLink</name>
    <message>
        <source>Voice-to-Text Initialization Failed</source>
        <translation>音声テキスト変換の初期化に失敗しました</translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed! Reason:
</source>
        <translation>音声テキスト変換の初期化に失敗しました。理由：
</translation>
    </message>
    <message>
        <source>Initializing Voice-to-Text model, please wait...</source>
        <translation>音声テキスト変換モデルを初期化しています。お待ちください...</translation>
    </message>
    <message>
        <source>Closing Voice to Text engine, please wait...</source>
        <translation>音声テキスト変換エンジンを終了しています。お待ちください...</translation>
    </message>
</context>
<context>
    <name>MCsWhisperModelSelectDialog</name>
    <message>
        <source>Select a Voice to Text Model to download</source>
        <translation>ダウンロードする音声テキスト変換モデルの選択</translation>
    </message>
    <message>
        <source>Please select a Voice to Text model to download:</source>
        <translation>ダウンロードする音声テキスト変換モデルを選択してください：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>ベーシック</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>最高</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mic</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Download failed: </source>
        <translation>ダウンロードに失敗しました： </translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Download completed! Average speed: %1 KB/s</source>
        <translation>ダウンロードが完了しました。平均速度：%1 KB/s</translation>
    </message>
</context>
<context>
    <name>aboutdlg</name>
    <message>
        <source>Contact Us</source>
        <translation>お問い合わせ</translation>
    </message>
    <message>
        <source>About us</source>
        <translation>会社概要</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>バージョン: </translation>
    </message>
    <message>
        <source>Recording made simple for everyone.</source>
        <translation>誰でもかんたんに録音。</translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation>ホームページ:</translation>
    </message>
    <message>
        <source>Support Center:</source>
        <translation>サポートセンター:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
