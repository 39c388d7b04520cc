<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Dialog</name>
    <message>
        <source>Batch Rename</source>
        <translation>批次重新命名</translation>
    </message>
    <message>
        <source>Please choose the batch to rename:</source>
        <translation>請選擇要重新命名的批次：</translation>
    </message>
    <message>
        <source>New Batch Name:</source>
        <translation>新批次名稱：</translation>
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
        <translation>錯誤</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>無字幕</translation>
    </message>
    <message>
        <source>Failed to play:
%1

Reason:
%2</source>
        <translation>播放失敗：
%1

原因：
%2</translation>
    </message>
    <message>
        <source>Loading audio files...</source>
        <translation>正在載入音訊檔案...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>請稍候...</translation>
    </message>
    <message>
        <source>Loading: %1
(%2 / %3)</source>
        <translation>正在載入：%1
(%2 / %3)</translation>
    </message>
    <message>
        <source>Add audio files</source>
        <translation>新增音訊檔案</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>所有檔案 (*.*)</translation>
    </message>
    <message>
        <source>[File Error]</source>
        <translation>[檔案錯誤]</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>總計：%1</translation>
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
        <translation>單聲道</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>立體聲</translation>
    </message>
    <message>
        <source>%1ch</source>
        <translation>%1 聲道</translation>
    </message>
    <message>
        <source>No track</source>
        <translation>無曲目</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>無檔案</translation>
    </message>
    <message>
        <source>Total: 0:00</source>
        <translation>總計：0:00</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Failed to open file for writing: %1</source>
        <translation>無法開啟檔案進行寫入：%1</translation>
    </message>
    <message>
        <source>Failed to open file for reading: %1</source>
        <translation>無法開啟檔案進行讀取：%1</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>儲存播放清單</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>文字檔案 (*.txt)</translation>
    </message>
    <message>
        <source>Load Playlist</source>
        <translation>載入播放清單</translation>
    </message>
    <message>
        <source>&amp;Open file folder</source>
        <translation>開啟檔案所在資料夾(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>屬性(&amp;P)</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No files available for batch rename.</source>
        <translation>沒有可批次重新命名的檔案。</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>批次重新命名</translation>
    </message>
    <message>
        <source>No file was renamed.</source>
        <translation>沒有檔案被重新命名。</translation>
    </message>
    <message>
        <source>Invalid website URL.</source>
        <translation>網址無效。</translation>
    </message>
    <message>
        <source>Failed to open website:
%1</source>
        <translation>無法開啟網站：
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
        <translation>倒轉</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>快進</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>播放速度</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一首</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一首</translation>
    </message>
    <message>
        <source>Repeat One</source>
        <translation>單曲重複</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>全部重複</translation>
    </message>
    <message>
        <source>Play All Once</source>
        <translation>順序播放</translation>
    </message>
    <message>
        <source>Play Mode</source>
        <translation>播放模式</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>播放清單</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>新增檔案</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>移除選取項目</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清空</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>儲存清單</translation>
    </message>
    <message>
        <source>Load List</source>
        <translation>載入清單</translation>
    </message>
    <message>
        <source>Edit your recordings: try our free audio editing tools.</source>
        <translation>編輯您的錄音：試試我們的免費音訊編輯工具。</translation>
    </message>
    <message>
        <source>Get it</source>
        <translation>立即取得</translation>
    </message>
    <message>
        <source>The audio output could not be opened.</source>
        <translation>無法開啟音訊輸出。</translation>
    </message>
    <message>
        <source>The audio output stopped working.</source>
        <translation>音訊輸出已停止運作。</translation>
    </message>
</context>
<context>
    <name>MCsBatchRenamer</name>
    <message>
        <source>The new name is empty.</source>
        <translation>新名稱為空。</translation>
    </message>
    <message>
        <source>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation>新名稱不能包含「/」、「\」或「..」。</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 已存在</translation>
    </message>
    <message>
        <source>it could not be renamed</source>
        <translation>無法重新命名</translation>
    </message>
    <message>
        <source>its subtitle could not be renamed</source>
        <translation>無法重新命名其字幕</translation>
    </message>
    <message>
        <source>renamed, but its subtitle %1 kept its name</source>
        <translation>已重新命名，但其字幕 %1 保留了原名稱</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) kept their names:</source>
        <translation>
            <numerusform>%n 個檔案保留了原名稱：</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsCaptureEndTexts</name>
    <message>
        <source>PC sound capture stopped: the output device was removed</source>
        <translation>電腦聲音擷取已停止：輸出裝置已被移除</translation>
    </message>
    <message>
        <source>PC sound capture stopped: the sound server went away</source>
        <translation>電腦聲音擷取已停止：與音效伺服器的連線已中斷</translation>
    </message>
    <message>
        <source>PC sound capture stopped: reading failed</source>
        <translation>電腦聲音擷取已停止：讀取失敗</translation>
    </message>
    <message>
        <source>PC sound capture stopped: %1</source>
        <translation>電腦聲音擷取已停止：%1</translation>
    </message>
    <message>
        <source>Cannot capture PC sound: %1</source>
        <translation>無法擷取電腦聲音：%1</translation>
    </message>
    <message>
        <source>Microphone capture stopped: %1 is no longer available</source>
        <translation>麥克風擷取已停止：%1 已無法使用</translation>
    </message>
    <message>
        <source>Microphone capture stopped: the sound server went away</source>
        <translation>麥克風擷取已停止：與音效伺服器的連線已中斷</translation>
    </message>
    <message>
        <source>Capture stopped: the sound server went away</source>
        <translation>擷取已停止：與音效伺服器的連線已中斷</translation>
    </message>
</context>
<context>
    <name>MCsFilePropertyDialog</name>
    <message>
        <source>File Properties</source>
        <translation>檔案屬性</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>檔案不存在。</translation>
    </message>
    <message>
        <source>[Basic Information]
</source>
        <translation>[基本資訊]
</translation>
    </message>
    <message>
        <source>File Name: %1
</source>
        <translation>檔名：%1
</translation>
    </message>
    <message>
        <source>Path: %1
</source>
        <translation>路徑：%1
</translation>
    </message>
    <message>
        <source>Size: %1 KB
</source>
        <translation>大小：%1 KB
</translation>
    </message>
    <message>
        <source>Created: %1
</source>
        <translation>建立時間：%1
</translation>
    </message>
    <message>
        <source>Modified: %1
</source>
        <translation>修改時間：%1
</translation>
    </message>
    <message>
        <source>[Audio Information]
</source>
        <translation>[音訊資訊]
</translation>
    </message>
    <message>
        <source>Duration: %1
</source>
        <translation>時長：%1
</translation>
    </message>
    <message>
        <source>Bitrate: %1 kbps
</source>
        <translation>位元率：%1 kbps
</translation>
    </message>
    <message>
        <source>Sample Rate: %1 Hz
</source>
        <translation>取樣率：%1 Hz
</translation>
    </message>
    <message>
        <source>Channels: %1
</source>
        <translation>聲道：%1
</translation>
    </message>
    <message>
        <source>Audio information not available.
</source>
        <translation>音訊資訊不可用。
</translation>
    </message>
</context>
<context>
    <name>MCsLogViewerDialog</name>
    <message>
        <source>Activity Log</source>
        <translation>活動日誌</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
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
        <translation>清除記錄</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all logs? This action cannot be undone.</source>
        <translation>確定要清除所有記錄嗎？此操作無法復原。</translation>
    </message>
</context>
<context>
    <name>MCsPL_AudioFileAutoEncoder</name>
    <message>
        <source>Session size limit reached.</source>
        <translation>已達到本次錄音的大小上限。</translation>
    </message>
    <message>
        <source>No encoder found for format %1</source>
        <translation>找不到 %1 格式的編碼器</translation>
    </message>
    <message>
        <source>Failed to allocate codec context</source>
        <translation>無法配置編解碼器上下文</translation>
    </message>
    <message>
        <source>Failed to open codec: %1</source>
        <translation>無法開啟編解碼器：%1</translation>
    </message>
    <message>
        <source>Unsupported input sample format</source>
        <translation>不支援的輸入取樣格式</translation>
    </message>
    <message>
        <source>swr init failed</source>
        <translation>swr 初始化失敗</translation>
    </message>
    <message>
        <source>av_audio_fifo_alloc failed</source>
        <translation>av_audio_fifo_alloc 失敗</translation>
    </message>
    <message>
        <source>Failed to open output file: %1</source>
        <translation>無法開啟輸出檔案：%1</translation>
    </message>
    <message>
        <source>Failed to allocate output context</source>
        <translation>無法配置輸出上下文</translation>
    </message>
    <message>
        <source>Failed to create stream</source>
        <translation>無法建立串流</translation>
    </message>
    <message>
        <source>Failed to write header</source>
        <translation>無法寫入檔頭</translation>
    </message>
    <message>
        <source>av_samples_alloc failed</source>
        <translation>av_samples_alloc 失敗</translation>
    </message>
    <message>
        <source>swr_convert failed</source>
        <translation>swr_convert 失敗</translation>
    </message>
    <message>
        <source>av_audio_fifo_write failed</source>
        <translation>av_audio_fifo_write 失敗</translation>
    </message>
    <message>
        <source>Failed to allocate audio frame</source>
        <translation>無法配置音訊框</translation>
    </message>
    <message>
        <source>Failed to send audio frame to the encoder: %1</source>
        <translation>無法將音訊框傳送到編碼器：%1</translation>
    </message>
    <message>
        <source>Failed to allocate audio packet</source>
        <translation>無法配置音訊封包</translation>
    </message>
    <message>
        <source>Failed to receive encoded packet: %1</source>
        <translation>無法接收編碼後的封包：%1</translation>
    </message>
    <message>
        <source>Failed to write audio packet: %1</source>
        <translation>無法寫入音訊封包：%1</translation>
    </message>
    <message>
        <source>Slice limit reached.</source>
        <translation>已達到分段上限。</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>磁碟已滿</translation>
    </message>
    <message>
        <source>The file name is too long</source>
        <translation>檔案名稱太長</translation>
    </message>
</context>
<context>
    <name>MCsPL_ManagerPreprocessor</name>
    <message>
        <source>Recording stopped: reached %1 minute limit</source>
        <translation>錄音已停止：已達到 %1 分鐘的上限</translation>
    </message>
    <message>
        <source>Recording stopped: silence exceeded %1 seconds</source>
        <translation>錄音已停止：靜音超過 %1 秒</translation>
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
        <translation>繼續</translation>
    </message>
    <message>
        <source>Click to open Voice-to-Text settings</source>
        <translation>按一下開啟語音轉文字設定</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>已暫停</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>正在錄音</translation>
    </message>
    <message>
        <source>Record Paused</source>
        <translation>錄音已暫停</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Target output folder is empty!</source>
        <translation>目標輸出資料夾為空！</translation>
    </message>
    <message>
        <source>Target output folder is not accessible:  %1</source>
        <translation>無法存取目標輸出資料夾：  %1</translation>
    </message>
    <message>
        <source>The audio devices for the chosen recording mode are missing.</source>
        <translation>缺少所選錄音模式需要的音訊裝置。</translation>
    </message>
    <message>
        <source>Target output format is empty!</source>
        <translation>目標輸出格式為空！</translation>
    </message>
    <message>
        <source>Target output format is not supported!</source>
        <translation>不支援目標輸出格式！</translation>
    </message>
    <message>
        <source>Failed to initialize audio pipeline!</source>
        <translation>音訊處理管線初始化失敗！</translation>
    </message>
    <message>
        <source>start pipeline Manager failed!</source>
        <translation>音訊處理管線管理器啟動失敗！</translation>
    </message>
    <message>
        <source>Recording started in %1.</source>
        <translation>已開始錄音，儲存位置：%1。</translation>
    </message>
    <message>
        <source>The stopping condition has been met, and the recording program has stopped!</source>
        <translation>已滿足停止條件，錄音程式已停止！</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>原因：</translation>
    </message>
    <message>
        <source>Stopping recording processes ... </source>
        <translation>正在停止錄音程序... </translation>
    </message>
    <message>
        <source>The recording was stopped because the program was asked to end (%1).</source>
        <translation>程式被要求退出 (%1)，錄音已停止。</translation>
    </message>
    <message>
        <source>The program was asked to end (%1) before the recording started.</source>
        <translation>錄音開始之前，程式已被要求退出 (%1)。</translation>
    </message>
    <message>
        <source>No audio file was written.</source>
        <translation>未寫入任何音訊檔案。</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The recording stopped because an audio source was lost.</source>
        <translation>由於音訊來源遺失，錄音已停止。</translation>
    </message>
    <message>
        <source>The audio recorded before the loss is kept in the files.</source>
        <translation>音訊來源遺失之前錄製的音訊已保留在檔案中。</translation>
    </message>
    <message>
        <source>Initializing audio devices...</source>
        <translation>正在初始化音訊裝置...</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>請稍候...</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>虛擬</translation>
    </message>
    <message>
        <source>No Audio Source Selected</source>
        <translation>未選擇音訊來源</translation>
    </message>
    <message>
        <source>No audio device available</source>
        <translation>沒有可用的音訊裝置</translation>
    </message>
    <message>
        <source>The sound server is not running.</source>
        <translation>聲音伺服器未在執行。</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>原因：</translation>
    </message>
    <message>
        <source>Switching audio source...</source>
        <translation>正在切換音訊來源...</translation>
    </message>
    <message>
        <source>Failed to switch audio source!</source>
        <translation>切換音訊來源失敗！</translation>
    </message>
    <message>
        <source>Restarting audio pipeline...</source>
        <translation>正在重新啟動音訊處理管線...</translation>
    </message>
    <message>
        <source>Failed to restart audio pipeline!</source>
        <translation>重新啟動音訊處理管線失敗！</translation>
    </message>
    <message>
        <source>Applying settings, please wait...</source>
        <translation>正在套用設定，請稍候...</translation>
    </message>
    <message>
        <source>[Unrecognized]</source>
        <translation>[無法識別]</translation>
    </message>
    <message>
        <source>No Audio Device</source>
        <translation>無音訊裝置</translation>
    </message>
    <message>
        <source>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</source>
        <translation>未偵測到音訊輸入（麥克風）或輸出（電腦聲音）裝置。
請連接音訊裝置後重試。</translation>
    </message>
    <message>
        <source>No Microphone</source>
        <translation>無麥克風</translation>
    </message>
    <message>
        <source>No Output Device</source>
        <translation>無輸出裝置</translation>
    </message>
    <message>
        <source>Audio Input Devices Changed</source>
        <translation>音訊輸入裝置已更改</translation>
    </message>
    <message>
        <source>The list of audio input devices has changed. </source>
        <translation>音訊輸入裝置清單已更改。 </translation>
    </message>
    <message>
        <source>If you need to adjust your audio settings, please do so accordingly.</source>
        <translation>如需調整音訊設定，請相應進行調整。</translation>
    </message>
    <message>
        <source>Audio Output Devices Changed</source>
        <translation>音訊輸出裝置已更改</translation>
    </message>
    <message>
        <source>The list of audio output devices has changed. </source>
        <translation>音訊輸出裝置清單已更改。 </translation>
    </message>
    <message>
        <source>Low Microphone Input</source>
        <translation>麥克風輸入音量過低</translation>
    </message>
    <message>
        <source>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</source>
        <translation>請靠近麥克風，或在「設定 =&gt; 效果 =&gt; 音量增益」中提高輸入音量。</translation>
    </message>
    <message>
        <source>Volume Note</source>
        <translation>音量提示</translation>
    </message>
    <message>
        <source>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</source>
        <translation>音量低於 %1 時將被識別為靜音。您可以在 &lt;b&gt;設定 → 聲控錄音 → 靜音偵測臨界值&lt;/b&gt; 中更改此臨界值。</translation>
    </message>
    <message>
        <source>Voice-to-Text Help</source>
        <translation>語音轉文字說明</translation>
    </message>
    <message>
        <source>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</source>
        <translation>此功能可將語音即時轉換為文字，並可將結果儲存為 TXT、SRT 或 DOCX 檔案。需要受支援的 GPU（NVIDIA、AMD 或 Intel）。</translation>
    </message>
    <message>
        <source>Checking schedule...</source>
        <translation>正在檢查排程...</translation>
    </message>
    <message>
        <source>Failed to check</source>
        <translation>檢查失敗</translation>
    </message>
    <message>
        <source>No auto-recording plan(s)</source>
        <translation>無自動錄音排程</translation>
    </message>
    <message>
        <source>No upcoming tasks in the next 30 minutes.</source>
        <translation>未來 30&#xa0;分鐘內沒有即將執行的任務。</translation>
    </message>
    <message>
        <source>Upcoming in 30 min:</source>
        <translation>30&#xa0;分鐘內即將執行：</translation>
    </message>
    <message>
        <source>Tallowick was not found in the program directory.</source>
        <translation>在程式資料夾中未找到 Tallowick。</translation>
    </message>
    <message>
        <source>Failed to create temporary parameter file.</source>
        <translation>無法建立暫存參數檔案。</translation>
    </message>
    <message>
        <source>Launching Scheduler Manager, please wait...</source>
        <translation>正在啟動排程管理員，請稍候...</translation>
    </message>
    <message>
        <source>Failed to launch Scheduler Manager:
%1</source>
        <translation>無法啟動排程管理員：
%1</translation>
    </message>
    <message>
        <source>Silent ( &lt; %1)</source>
        <translation>靜音（&lt; %1）</translation>
    </message>
    <message>
        <source>Mic volume too low</source>
        <translation>麥克風音量過低</translation>
    </message>
    <message>
        <source>Mic volume normal</source>
        <translation>麥克風音量正常</translation>
    </message>
    <message>
        <source>Voice-to-Text is not available: %1</source>
        <translation>語音轉文字不可用：%1</translation>
    </message>
    <message>
        <source>Display Language</source>
        <translation>顯示語言</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>錄製來源：</translation>
    </message>
    <message>
        <source>Voice to Text :</source>
        <translation>語音轉文字：</translation>
    </message>
    <message>
        <source>show voice to text panel</source>
        <translation>顯示語音轉文字面板</translation>
    </message>
    <message>
        <source>PC sounds and Mic</source>
        <translation>電腦聲音和麥克風</translation>
    </message>
    <message>
        <source>PC sounds</source>
        <translation>電腦聲音</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>麥克風</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Auto Record</source>
        <translation>自動錄音</translation>
    </message>
    <message>
        <source>Status: None</source>
        <translation>狀態：無</translation>
    </message>
    <message>
        <source>Mic:</source>
        <translation>麥克風：</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>音量：</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>輸出格式：</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>輸出資料夾：</translation>
    </message>
    <message>
        <source>Choose a folder to store the audio files</source>
        <translation>選擇存放音訊檔案的資料夾</translation>
    </message>
    <message>
        <source>Audio Player(Play audio files)</source>
        <translation>音訊播放器（播放音訊檔案）</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>錄音</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>定時停止</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分鐘</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>最近</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>暫無最近活動</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>檢視全部</translation>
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
        <translation>無法估算錄音時長。</translation>
    </message>
    <message>
        <source>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</source>
        <translation>依目前設定（%1 %2 Hz / %3 聲道，%4 kbps），每個檔案約可錄製 %5。</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</source>
        <translation>預計總時長約為 %1（%2 %3 Hz / %4 聲道，%5 kbps）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</source>
        <translation>依目前設定（%1 無壓縮），每個檔案的錄製時長取決於裝置的取樣率和聲道數。</translation>
    </message>
    <message>
        <source>Total duration depends on device sample rate and channels (%1 uncompressed).</source>
        <translation>總時長取決於裝置的取樣率和聲道數（%1 無壓縮）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</source>
        <translation>依目前設定（%1 無損，%2 Hz / %3 聲道），每個檔案約可錄製 %4 至 %5（取決於音訊內容）。</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</source>
        <translation>預計總時長約為 %1 至 %2（%3 無損，取決於音訊內容）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</source>
        <translation>依目前設定（%1 無損），每個檔案的錄製時長取決於音訊內容和裝置參數。</translation>
    </message>
    <message>
        <source>Total duration depends on audio content and device parameters (%1 lossless).</source>
        <translation>總時長取決於音訊內容和裝置參數（%1 無損）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</source>
        <translation>依目前設定（%1 平均位元率約 %2，取決於音訊內容），每個檔案約可錄製 %3 至 %4。</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</source>
        <translation>預計總時長約為 %1 至 %2（%3 平均位元率，取決於音訊內容）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 kbps), each file records about %2.</source>
        <translation>依目前設定（%1 kbps），每個檔案約可錄製 %2。</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1.</source>
        <translation>預計總時長約為 %1。</translation>
    </message>
    <message>
        <source>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</source>
        <translation>依目前設定（VBR 約 %1 kbps），每個檔案約可錄製 %2 至 %3。</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</source>
        <translation>預計總時長約為 %1 至 %2（VBR %3 kbps）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</source>
        <translation>依目前設定（%1 格式），每個檔案的錄製時長取決於實際編碼位元率。</translation>
    </message>
    <message>
        <source>Total duration depends on the actual encoded bitrate.</source>
        <translation>總時長取決於實際編碼位元率。</translation>
    </message>
    <message>
        <source>Unable to estimate the file size.</source>
        <translation>無法估算檔案大小。</translation>
    </message>
    <message>
        <source>The estimated size of each file is about %1.</source>
        <translation>每個檔案的預計大小約為 %1。</translation>
    </message>
    <message>
        <source>The file size depends on device sample rate and channels.</source>
        <translation>檔案大小取決於裝置的取樣率和聲道數。</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (depending on audio content).</source>
        <translation>每個檔案的預計大小約為 %1 至 %2（取決於音訊內容）。</translation>
    </message>
    <message>
        <source>The file size depends on audio content and device parameters.</source>
        <translation>檔案大小取決於音訊內容和裝置參數。</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</source>
        <translation>每個檔案的預計大小約為 %1 至 %2（%3 平均位元率取決於音訊內容）。</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2.</source>
        <translation>每個檔案的預計大小約為 %1 至 %2。</translation>
    </message>
    <message>
        <source>The file size depends on the actual encoded bitrate.</source>
        <translation>檔案大小取決於實際編碼位元率。</translation>
    </message>
    <message>
        <source>With the current settings, each file records up to %1.</source>
        <translation>依目前設定，每個檔案最多可錄製 %1。</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>單個檔案達到 &lt;b&gt;%1&lt;/b&gt; 時將停止錄音。</translation>
    </message>
    <message>
        <source>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</source>
        <translation>本次錄音的總輸出上限為 &lt;b&gt;%1 MB&lt;/b&gt;。%2</translation>
    </message>
    <message>
        <source>The recording stops when either limit is reached first.</source>
        <translation>先達到任一上限時即停止錄音。</translation>
    </message>
    <message>
        <source>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>注意：目前的分割模式為每個檔案不超過 &lt;b&gt;%1&lt;/b&gt;。&lt;b&gt;%2&lt;/b&gt; 如需修改，請依次按一下「設定」 -&gt; 「檔案長度限制」 -&gt; 「限制類型」進行更改。</translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Open the folder in the file manager</source>
        <translation>在檔案管理員中開啟資料夾</translation>
    </message>
    <message>
        <source>Recording stopped: reached the stop time %1</source>
        <translation>錄音已停止：已到停止時間 %1</translation>
    </message>
    <message numerus="yes">
        <source>Recording stopped. %n file(s). Duration %1. Total %2.</source>
        <translation>
            <numerusform>錄音已停止。%n 個檔案，時長 %1，總大小 %2。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s), %1 coming in 30m</source>
        <translation>
            <numerusform>%n 個任務，%1 個將在 30&#xa0;分鐘內開始</numerusform>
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
        <translation>單聲道</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>立體聲</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 聲道</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz.</source>
        <translation>%1 無法以 %2 Hz 編碼。</translation>
    </message>
    <message>
        <source>%1 cannot encode %2.</source>
        <translation>%1 無法編碼%2。</translation>
    </message>
    <message>
        <source>%1 cannot encode %2 at %3 Hz %4.</source>
        <translation>%1 無法以 %3 Hz %4 編碼 %2。</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz %3 (%4).</source>
        <translation>%1 無法以 %2 Hz %3 編碼（%4）。</translation>
    </message>
    <message>
        <source>Choose other values for this format in the settings.</source>
        <translation>請在設定中為此格式選擇其他值。</translation>
    </message>
    <message>
        <source>A serious error occurred in the processing workflow! The recording has stopped.</source>
        <translation>處理流程中發生嚴重錯誤！錄音已停止。</translation>
    </message>
    <message>
        <source>Note: The current splitting mode does not split recordings: each recording is written to one file. To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>注意：目前的分割模式不分割錄音：每次錄音寫入一個檔案。如需修改，請依次按一下「設定」 -&gt; 「檔案長度限制」 -&gt; 「限制類型」進行更改。</translation>
    </message>
    <message>
        <source>The sound server does not answer.</source>
        <translation>音效伺服器沒有回應。</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>未知裝置</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1（缺失）</translation>
    </message>
    <message>
        <source>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;%1&quot; mode.</source>
        <translation>目前錄音模式需要麥克風，但未偵測到麥克風裝置。
請連接麥克風或切換到「%1」模式。</translation>
    </message>
    <message>
        <source>No microphone device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>未偵測到麥克風裝置。錄音模式將切換為「%1」。</translation>
    </message>
    <message>
        <source>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;%1&quot; mode.</source>
        <translation>目前錄音模式需要電腦聲音輸出裝置，但未偵測到。
請連接音訊輸出裝置或切換到「%1」模式。</translation>
    </message>
    <message>
        <source>No PC sound output device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>未偵測到電腦聲音輸出裝置。錄音模式將切換為「%1」。</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>正在等待聲音伺服器...</translation>
    </message>
    <message>
        <source>Waiting for the audio devices...</source>
        <translation>正在等待音訊裝置...</translation>
    </message>
    <message>
        <source>Files kept: %1</source>
        <translation>已保留的檔案：%1</translation>
    </message>
    <message>
        <source>No microphone was found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>執行開始時未找到麥克風：僅錄製了電腦聲音。</translation>
    </message>
    <message>
        <source>The microphone &quot;%1&quot; was not found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>執行開始時未找到麥克風「%1」：僅錄製了電腦聲音。</translation>
    </message>
    <message>
        <source>No PC sound output device was found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>執行開始時未找到電腦聲音輸出裝置：僅錄製了麥克風。</translation>
    </message>
    <message>
        <source>The PC sound output device &quot;%1&quot; was not found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>執行開始時未找到電腦聲音輸出裝置「%1」：僅錄製了麥克風。</translation>
    </message>
</context>
<context>
    <name>MCsQtDownloader</name>
    <message>
        <source>Only https addresses can be downloaded: %1</source>
        <translation>只能下載 https 網址：%1</translation>
    </message>
    <message>
        <source>Failed to create network request</source>
        <translation>無法建立網路請求</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>Download completed successfully</source>
        <translation>下載成功完成</translation>
    </message>
    <message>
        <source>Too many redirects (limit: %1)</source>
        <translation>重新導向次數過多（上限：%1）</translation>
    </message>
    <message>
        <source>Redirect to an insecure address refused: %1</source>
        <translation>已拒絕重新導向到不安全的網址：%1</translation>
    </message>
    <message>
        <source>Failed to create redirected request</source>
        <translation>無法建立重新導向請求</translation>
    </message>
    <message>
        <source>Connection to server timed out (no data for %1 seconds)</source>
        <translation>連線至伺服器逾時（%1 秒內未收到資料）</translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation>未知網路錯誤</translation>
    </message>
    <message>
        <source>Download cancelled by user</source>
        <translation>使用者已取消下載</translation>
    </message>
    <message>
        <source>The download host is not configured. Set the host name in the recorder&apos;s settings file.</source>
        <translation>未設定下載伺服器。請在錄音機的設定檔中填寫伺服器名稱。</translation>
    </message>
    <message>
        <source>The download host &quot;%1&quot; is not configured: it is a placeholder name. Set the real host name in the recorder&apos;s settings file.</source>
        <translation>下載伺服器「%1」未設定：這是預留名稱。請在錄音機的設定檔中填寫真實的伺服器名稱。</translation>
    </message>
</context>
<context>
    <name>MCsRecordSettingsDialog</name>
    <message>
        <source>Virtual</source>
        <translation>虛擬</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>錄音設定</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Mixed (Output + Input)</source>
        <translation>混合（輸出 + 輸入）</translation>
    </message>
    <message>
        <source>Only PC Sound (Output)</source>
        <translation>僅電腦聲音（輸出）</translation>
    </message>
    <message>
        <source>Only Microphone (Input)</source>
        <translation>僅麥克風（輸入）</translation>
    </message>
    <message>
        <source>Adjust the volume ratio</source>
        <translation>調整音量比例</translation>
    </message>
    <message>
        <source>Adjust the balance between microphone input and PC audio in the final recording.</source>
        <translation>調整最終錄音中麥克風輸入與電腦聲音之間的平衡。</translation>
    </message>
    <message>
        <source>Mic Volume</source>
        <translation>麥克風音量</translation>
    </message>
    <message>
        <source>PC Volume</source>
        <translation>電腦音量</translation>
    </message>
    <message>
        <source>Input Devices (Microphone)</source>
        <translation>輸入裝置（麥克風）</translation>
    </message>
    <message>
        <source>Default input: (not detected)</source>
        <translation>預設輸入：（未偵測到）</translation>
    </message>
    <message>
        <source>System Playback Devices (Output)</source>
        <translation>系統播放裝置（輸出）</translation>
    </message>
    <message>
        <source>Default output: (not detected)</source>
        <translation>預設輸出：（未偵測到）</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Loading audio devices...</source>
        <translation>正在載入音訊裝置...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>請稍候</translation>
    </message>
    <message>
        <source>Current OS Default output: %1</source>
        <translation>目前系統預設輸出：%1</translation>
    </message>
    <message>
        <source>Current OS Default input: %1</source>
        <translation>目前系統預設輸入：%1</translation>
    </message>
    <message>
        <source>PC audio is louder in the mix.</source>
        <translation>混音中電腦聲音較大。</translation>
    </message>
    <message>
        <source>Balanced mix between microphone and PC audio.</source>
        <translation>麥克風與電腦聲音均衡混合。</translation>
    </message>
    <message>
        <source>Microphone is louder in the mix.</source>
        <translation>混音中麥克風聲音較大。</translation>
    </message>
    <message>
        <source>The sound server is not running. The devices are listed again as soon as it answers.</source>
        <translation>音效伺服器未執行。伺服器回應後將重新列出裝置。</translation>
    </message>
    <message>
        <source>The sound server does not answer. The devices are listed again as soon as it answers.</source>
        <translation>音效伺服器沒有回應。伺服器回應後將重新列出裝置。</translation>
    </message>
</context>
<context>
    <name>MCsScheduledStart</name>
    <message>
        <source>The scheduled recording was not started: %1</source>
        <translation>排程錄音未啟動：%1</translation>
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
        <translation>檔案</translation>
    </message>
    <message>
        <source>Voice Activation System</source>
        <translation>聲控錄音</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>效果</translation>
    </message>
    <message>
        <source>File Length Limitation</source>
        <translation>檔案長度限制</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>快捷鍵</translation>
    </message>
    <message>
        <source>Voice to Text</source>
        <translation>語音轉文字</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>錄製來源：</translation>
    </message>
    <message>
        <source>PC Sounds and Microphone</source>
        <translation>電腦聲音和麥克風</translation>
    </message>
    <message>
        <source>PC Sounds</source>
        <translation>電腦聲音</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>麥克風</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>音訊設定</translation>
    </message>
    <message>
        <source>enable VBR if supported</source>
        <translation>啟用 VBR（若支援）</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>輸出格式：</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>音訊位元率：</translation>
    </message>
    <message>
        <source>Audio Sample:</source>
        <translation>取樣率：</translation>
    </message>
    <message>
        <source>Audio Channels:</source>
        <translation>聲道：</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>輸出資料夾：</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>瀏覽...</translation>
    </message>
    <message>
        <source>Specify prefix for the file name:</source>
        <translation>指定檔名前綴：</translation>
    </message>
    <message>
        <source>(Optional)</source>
        <translation>（選填）</translation>
    </message>
    <message>
        <source>Specify the naming convention:</source>
        <translation>指定命名規則：</translation>
    </message>
    <message>
        <source>Only the following placeholders are supported:
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
&quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</source>
        <translation>僅支援以下預留位置：
「YYYY」表示年，「MM」表示月，「DD」表示日
「hh」表示時，「mm」表示分，「ss」表示秒。</translation>
    </message>
    <message>
        <source>Silence detection threshold:</source>
        <translation>靜音偵測臨界值：</translation>
    </message>
    <message>
        <source>It recongnizes input level below the threshold as silence.</source>
        <translation>輸入位準低於此臨界值時將被識別為靜音。</translation>
    </message>
    <message>
        <source>Refer:</source>
        <translation>參考：</translation>
    </message>
    <message>
        <source>Very quiet (breathing, whispering)  </source>
        <translation>非常安靜（呼吸聲、耳語）  </translation>
    </message>
    <message>
        <source>Quiet environment (library, soft room tone)  </source>
        <translation>安靜環境（圖書館、輕微室內底噪）  </translation>
    </message>
    <message>
        <source>Moderate background noise (office, home ambience)  </source>
        <translation>中等背景噪音（辦公室、家庭環境）  </translation>
    </message>
    <message>
        <source>Normal conversation level at 1 meter</source>
        <translation>1 公尺距離的正常交談音量</translation>
    </message>
    <message>
        <source>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</source>
        <translation>注意：程式會根據所選的「錄製來源」選項，使用擷取到的所有聲音資料來判斷是否為靜音。</translation>
    </message>
    <message>
        <source>Start/Pause Mode</source>
        <translation>開始/暫停模式</translation>
    </message>
    <message>
        <source>Pause recording after</source>
        <translation>靜音持續</translation>
    </message>
    <message>
        <source>seconds of silence. </source>
        <translation>秒後暫停錄音。 </translation>
    </message>
    <message>
        <source>Continue recording(write sound data to current file) when sound are detected.</source>
        <translation>偵測到聲音時繼續錄音（將聲音資料寫入目前檔案）。</translation>
    </message>
    <message>
        <source>Start a new recording(write sound data to new file) when sound are detected.</source>
        <translation>偵測到聲音時開始新錄音（將聲音資料寫入新檔案）。</translation>
    </message>
    <message>
        <source>Stop recording after</source>
        <translation>靜音持續</translation>
    </message>
    <message>
        <source>seconds of silence.</source>
        <translation>秒後停止錄音。</translation>
    </message>
    <message>
        <source>Noise suppression mode</source>
        <translation>降噪模式</translation>
    </message>
    <message>
        <source>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</source>
        <translation>降噪模式可減少背景噪音，使錄音更乾淨、更清晰。</translation>
    </message>
    <message>
        <source>Volume Gain:</source>
        <translation>音量增益：</translation>
    </message>
    <message>
        <source>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</source>
        <translation>[僅限麥克風] 音量增益可提高音訊響度，使聲音更飽滿、更清晰。</translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation>限制類型</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>FLL mode</source>
        <translation>限制模式</translation>
    </message>
    <message>
        <source>Create a new file when the limit is reached.</source>
        <translation>達到上限時建立新檔案。</translation>
    </message>
    <message>
        <source>Stop recording when the limit is reached.</source>
        <translation>達到上限時停止錄音。</translation>
    </message>
    <message>
        <source>Limit total output size per recording process.</source>
        <translation>限制每次錄音的總輸出大小。</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Once reach the limitation, the record process will be stopped.</source>
        <translation>達到上限後，錄音將停止。</translation>
    </message>
    <message>
        <source>Start / Stop:</source>
        <translation>開始/停止：</translation>
    </message>
    <message>
        <source>Enable Voice to Text</source>
        <translation>啟用語音轉文字</translation>
    </message>
    <message>
        <source>Voice to Text is disabled.</source>
        <translation>語音轉文字已停用。</translation>
    </message>
    <message>
        <source>Voice to Text Settings</source>
        <translation>語音轉文字設定</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>下載...</translation>
    </message>
    <message>
        <source>Download a model from the official repository</source>
        <translation>從官方儲存庫下載模型</translation>
    </message>
    <message>
        <source>Enable Flash Attention (requires compatible GPU)</source>
        <translation>啟用 Flash Attention（需要相容的 GPU）</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>語言：</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>模型：</translation>
    </message>
    <message>
        <source>GPU Device:</source>
        <translation>GPU 裝置：</translation>
    </message>
    <message>
        <source>No-Speech Filter Threshold : </source>
        <translation>無語音過濾臨界值： </translation>
    </message>
    <message>
        <source>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</source>
        <translation>音訊不含語音的機率。高於臨界值的片段將標記為 [無法識別]。</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>(determined by sample rate)</source>
        <translation>（由取樣率決定）</translation>
    </message>
    <message>
        <source>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</source>
        <translation>PCM 格式（WAV、AIFF 等）的位元率固定，由取樣率、聲道數和位深度決定。</translation>
    </message>
    <message>
        <source>(lossless, varies by content)</source>
        <translation>（無損，隨內容變化）</translation>
    </message>
    <message>
        <source>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</source>
        <translation>無損格式（FLAC 等）的位元率可變，取決於音訊內容。</translation>
    </message>
    <message>
        <source> (Mono)</source>
        <translation> (單聲道)</translation>
    </message>
    <message>
        <source> (Stereo)</source>
        <translation> (立體聲)</translation>
    </message>
    <message>
        <source>What is VBR?</source>
        <translation>什麼是 VBR？</translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</source>
        <translation>VBR（可變位元率）允許編碼器根據音訊的複雜程度動態調整位元率。與在整個錄音中使用固定位元率的 CBR（恆定位元率）相比，VBR 通常能帶來更好的整體音質和更小的檔案。</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>選擇輸出資料夾</translation>
    </message>
    <message>
        <source>(No controller available)</source>
        <translation>（無可用控制器）</translation>
    </message>
    <message>
        <source>(No models found)</source>
        <translation>（未找到模型）</translation>
    </message>
    <message>
        <source>No GPU devices found</source>
        <translation>未找到 GPU 裝置</translation>
    </message>
    <message>
        <source>(None) - %1</source>
        <translation>（無）- %1</translation>
    </message>
    <message>
        <source> (not supported by model)</source>
        <translation> (模型不支援)</translation>
    </message>
    <message>
        <source>Model and system configuration are compatible.</source>
        <translation>模型與系統設定相容。</translation>
    </message>
    <message>
        <source>Cannot enable: No model available. Please download a model first.</source>
        <translation>無法啟用：沒有可用的模型。請先下載模型。</translation>
    </message>
    <message>
        <source>Voice to Text is enabled.</source>
        <translation>語音轉文字已啟用。</translation>
    </message>
    <message>
        <source>Warning: No GPU device found. Running on CPU may be very slow.</source>
        <translation>警告：未找到 GPU 裝置。在 CPU 上執行可能會非常慢。</translation>
    </message>
    <message>
        <source>Downloading model meta, please wait...</source>
        <translation>正在下載模型元資料，請稍候...</translation>
    </message>
    <message>
        <source>Cannot open meta file for reading.</source>
        <translation>無法開啟元資料檔案進行讀取。</translation>
    </message>
    <message>
        <source>Cannot download meta file: </source>
        <translation>無法下載元資料檔案： </translation>
    </message>
    <message>
        <source>Invalid meta file format.</source>
        <translation>元資料檔案格式無效。</translation>
    </message>
    <message>
        <source>No models available for download. Please contact support agents.</source>
        <translation>沒有可供下載的模型。請聯絡技術支援人員。</translation>
    </message>
    <message>
        <source>Invalid model selection.</source>
        <translation>模型選擇無效。</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is already downloaded at:
%2</source>
        <translation>模型「%1」已下載，位置：
%2</translation>
    </message>
    <message>
        <source>Downloading files...</source>
        <translation>正在下載檔案...</translation>
    </message>
    <message>
        <source>Downloading model file...
You may cancel and resume later.</source>
        <translation>正在下載模型檔案...
您可以取消並稍後繼續下載。</translation>
    </message>
    <message>
        <source>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</source>
        <translation>目前：%1% — 嚴格過濾。適合語音清晰的安靜環境。在嘈雜環境中可能會漏掉部分有效語音。</translation>
    </message>
    <message>
        <source>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</source>
        <translation>目前：%1% — 適度過濾。適合即時字幕和日常使用。在保留有效語音與過濾噪音之間取得平衡。</translation>
    </message>
    <message>
        <source>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</source>
        <translation>目前：%1% — 標準過濾（推薦）。適合一般錄音和會議轉錄。在誤識別與漏識別之間取得平衡。</translation>
    </message>
    <message>
        <source>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</source>
        <translation>目前：%1% — 寬鬆過濾。保留大部分音訊片段，包括臨界片段。適合嘈雜環境或音量較低的語音，以免遺漏內容。</translation>
    </message>
    <message>
        <source>Voice to Text: No model selected. Please select a model or disable the feature.</source>
        <translation>語音轉文字：未選擇模型。請選擇模型或停用此功能。</translation>
    </message>
    <message>
        <source>Voice to Text: %1</source>
        <translation>語音轉文字：%1</translation>
    </message>
    <message>
        <source>Output directory does not exist: %1</source>
        <translation>輸出資料夾不存在：%1</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>驗證錯誤</translation>
    </message>
    <message>
        <source>Voice-to-Text language is not selected or invalid.</source>
        <translation>未選擇語音轉文字語言或語言無效。</translation>
    </message>
    <message>
        <source>Voice-to-Text model path is empty.</source>
        <translation>語音轉文字模型路徑為空。</translation>
    </message>
    <message>
        <source>Voice-to-Text model file does not exist.</source>
        <translation>語音轉文字模型檔案不存在。</translation>
    </message>
    <message>
        <source>Selected GPU device ID (%1) is invalid. Total available devices: %2.</source>
        <translation>所選 GPU 裝置 ID (%1) 無效。可用裝置總數：%2。</translation>
    </message>
    <message>
        <source>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</source>
        <translation>裝置「%2」上的可用 GPU 視訊記憶體（%1 MB）可能不足以執行所選的語音轉文字模型（估計需要：%3 MB）。

模型可能無法正常載入或執行。</translation>
    </message>
    <message>
        <source>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</source>
        <translation>可用系統記憶體（%1 MB）可能不足以執行所選的語音轉文字模型（估計需要：%2 MB）。

模型可能無法正常載入或執行。</translation>
    </message>
    <message>
        <source>Downloaded file not found: </source>
        <translation>找不到已下載的檔案： </translation>
    </message>
    <message>
        <source>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</source>
        <translation>下載的檔案已損壞（下載檔案的 MD5 為 %1，正確的 MD5 為 %2）！請重新下載以解決此問題！</translation>
    </message>
    <message>
        <source>Failed to move downloaded file to target location.</source>
        <translation>無法將下載的檔案移動到目標位置。</translation>
    </message>
    <message>
        <source>In file names, / \ : * ? &quot; &lt; &gt; | become &quot;_&quot; and leading dots are dropped.</source>
        <translation>檔案名稱中的 / \ : * ? &quot; &lt; &gt; | 會變為「_」，開頭的點會被移除。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>是否繼續？</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>範例：%1</translation>
    </message>
    <message>
        <source>Voice-to-Text model file cannot be read as a whisper model.</source>
        <translation>無法將語音轉文字模型檔案讀取為 Whisper 模型。</translation>
    </message>
</context>
<context>
    <name>MCsSubtitlePanel</name>
    <message>
        <source>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</source>
        <translation>根據您的電腦效能，字幕可能會延遲 %1 至 %2 秒顯示。</translation>
    </message>
    <message>
        <source>Live Subtitles</source>
        <translation>即時字幕</translation>
    </message>
    <message>
        <source>Auto-scroll to latest subtitles</source>
        <translation>自動捲動到最新字幕</translation>
    </message>
    <message>
        <source>Copy all subtitles to clipboard</source>
        <translation>將所有字幕複製到剪貼簿</translation>
    </message>
    <message>
        <source>Clear all subtitles</source>
        <translation>清除所有字幕</translation>
    </message>
    <message>
        <source>Close panel</source>
        <translation>關閉面板</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>向上翻頁</translation>
    </message>
    <message>
        <source>Scroll Up One Line</source>
        <translation>向上捲動一行</translation>
    </message>
    <message>
        <source>Scroll Down One Line</source>
        <translation>向下捲動一行</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>向下翻頁</translation>
    </message>
    <message>
        <source>Include timestamps when saving</source>
        <translation>儲存時包含時間戳記</translation>
    </message>
    <message>
        <source>Save TXT</source>
        <translation>儲存 TXT</translation>
    </message>
    <message>
        <source>Save SRT</source>
        <translation>儲存 SRT</translation>
    </message>
    <message>
        <source>Save DOCX</source>
        <translation>儲存 DOCX</translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation>無法寫入檔案：%1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No subtitle data available.</source>
        <translation>沒有可用的字幕資料。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Save as TXT</source>
        <translation>另存為 TXT</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>文字檔案 (*.txt)</translation>
    </message>
    <message>
        <source>TXT file saved to:
%1</source>
        <translation>TXT 檔案已儲存到：
%1</translation>
    </message>
    <message>
        <source>Save as SRT</source>
        <translation>另存為 SRT</translation>
    </message>
    <message>
        <source>SRT Subtitle Files (*.srt)</source>
        <translation>SRT 字幕檔案 (*.srt)</translation>
    </message>
    <message>
        <source>SRT file saved to:
%1</source>
        <translation>SRT 檔案已儲存到：
%1</translation>
    </message>
    <message>
        <source>Save as DOCX</source>
        <translation>另存為 DOCX</translation>
    </message>
    <message>
        <source>DOCX Files (*.docx)</source>
        <translation>DOCX 檔案 (*.docx)</translation>
    </message>
    <message>
        <source>DOCX file saved to:
%1</source>
        <translation>DOCX 檔案已儲存到：
%1</translation>
    </message>
</context>
<context>
    <name>MCsUserOpLogManager</name>
    <message>
        <source>Schedule</source>
        <translation>排程</translation>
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
        <translation>未知</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>剛剛</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>%n 天前</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>%n 小時前</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>%n 分鐘前</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsVoiceToTextLink</name>
    <message>
        <source>Voice-to-Text Initialization Failed</source>
        <translation>語音轉文字初始化失敗</translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed! Reason:
</source>
        <translation>語音轉文字初始化失敗！原因：
</translation>
    </message>
    <message>
        <source>Initializing Voice-to-Text model, please wait...</source>
        <translation>正在初始化語音轉文字模型，請稍候...</translation>
    </message>
    <message>
        <source>Closing Voice to Text engine, please wait...</source>
        <translation>正在關閉語音轉文字引擎，請稍候...</translation>
    </message>
</context>
<context>
    <name>MCsWhisperModelSelectDialog</name>
    <message>
        <source>Select a Voice to Text Model to download</source>
        <translation>選擇要下載的語音轉文字模型</translation>
    </message>
    <message>
        <source>Please select a Voice to Text model to download:</source>
        <translation>請選擇要下載的語音轉文字模型：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中等</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>最佳</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mic</source>
        <translation>麥克風</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>喇叭</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Download failed: </source>
        <translation>下載失敗： </translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Download completed! Average speed: %1 KB/s</source>
        <translation>下載完成！平均速度：%1 KB/s</translation>
    </message>
</context>
<context>
    <name>aboutdlg</name>
    <message>
        <source>Contact Us</source>
        <translation>聯絡我們</translation>
    </message>
    <message>
        <source>About us</source>
        <translation>關於我們</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>Recording made simple for everyone.</source>
        <translation>人人都能輕鬆錄音。</translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation>首頁：</translation>
    </message>
    <message>
        <source>Support Center:</source>
        <translation>支援中心：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
</TS>
