<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Dialog</name>
    <message>
        <source>Batch Rename</source>
        <translation>批量重命名</translation>
    </message>
    <message>
        <source>Please choose the batch to rename:</source>
        <translation>请选择要重命名的批次：</translation>
    </message>
    <message>
        <source>New Batch Name:</source>
        <translation>新批次名称：</translation>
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
        <translation>错误</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>无字幕</translation>
    </message>
    <message>
        <source>Failed to play:
%1

Reason:
%2</source>
        <translation>播放失败：
%1

原因：
%2</translation>
    </message>
    <message>
        <source>Loading audio files...</source>
        <translation>正在加载音频文件...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Loading: %1
(%2 / %3)</source>
        <translation>正在加载：%1
(%2 / %3)</translation>
    </message>
    <message>
        <source>Add audio files</source>
        <translation>添加音频文件</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
    <message>
        <source>[File Error]</source>
        <translation>[文件错误]</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>总计：%1</translation>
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
        <translation>单声道</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>立体声</translation>
    </message>
    <message>
        <source>%1ch</source>
        <translation>%1 声道</translation>
    </message>
    <message>
        <source>No track</source>
        <translation>无曲目</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>无文件</translation>
    </message>
    <message>
        <source>Total: 0:00</source>
        <translation>总计：0:00</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Failed to open file for writing: %1</source>
        <translation>无法打开文件进行写入：%1</translation>
    </message>
    <message>
        <source>Failed to open file for reading: %1</source>
        <translation>无法打开文件进行读取：%1</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>保存播放列表</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Load Playlist</source>
        <translation>加载播放列表</translation>
    </message>
    <message>
        <source>&amp;Open file folder</source>
        <translation>打开文件所在文件夹(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>属性(&amp;P)</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No files available for batch rename.</source>
        <translation>没有可批量重命名的文件。</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>批量重命名</translation>
    </message>
    <message>
        <source>No file was renamed.</source>
        <translation>没有文件被重命名。</translation>
    </message>
    <message>
        <source>Invalid website URL.</source>
        <translation>网址无效。</translation>
    </message>
    <message>
        <source>Failed to open website:
%1</source>
        <translation>无法打开网站：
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
        <translation>快退</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>快进</translation>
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
        <translation>单曲循环</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>列表循环</translation>
    </message>
    <message>
        <source>Play All Once</source>
        <translation>顺序播放</translation>
    </message>
    <message>
        <source>Play Mode</source>
        <translation>播放模式</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>播放列表</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>移除所选</translation>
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
        <translation>保存列表</translation>
    </message>
    <message>
        <source>Load List</source>
        <translation>加载列表</translation>
    </message>
    <message>
        <source>Edit your recordings: try our free audio editing tools.</source>
        <translation>编辑您的录音：试试我们的免费音频编辑工具。</translation>
    </message>
    <message>
        <source>Get it</source>
        <translation>立即获取</translation>
    </message>
    <message>
        <source>The audio output could not be opened.</source>
        <translation>无法打开音频输出。</translation>
    </message>
    <message>
        <source>The audio output stopped working.</source>
        <translation>音频输出已停止工作。</translation>
    </message>
</context>
<context>
    <name>MCsBatchRenamer</name>
    <message>
        <source>The new name is empty.</source>
        <translation>新名称为空。</translation>
    </message>
    <message>
        <source>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation>新名称不能包含“/”、“\”或“..”。</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 已存在</translation>
    </message>
    <message>
        <source>it could not be renamed</source>
        <translation>无法重命名</translation>
    </message>
    <message>
        <source>its subtitle could not be renamed</source>
        <translation>无法重命名其字幕</translation>
    </message>
    <message>
        <source>renamed, but its subtitle %1 kept its name</source>
        <translation>已重命名，但其字幕 %1 保留了原名称</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) kept their names:</source>
        <translation>
            <numerusform>%n 个文件保留了原名称：</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsCaptureEndTexts</name>
    <message>
        <source>PC sound capture stopped: the output device was removed</source>
        <translation>电脑声音采集已停止：输出设备已被移除</translation>
    </message>
    <message>
        <source>PC sound capture stopped: the sound server went away</source>
        <translation>电脑声音采集已停止：与声音服务器的连接已断开</translation>
    </message>
    <message>
        <source>PC sound capture stopped: reading failed</source>
        <translation>电脑声音采集已停止：读取失败</translation>
    </message>
    <message>
        <source>PC sound capture stopped: %1</source>
        <translation>电脑声音采集已停止：%1</translation>
    </message>
    <message>
        <source>Cannot capture PC sound: %1</source>
        <translation>无法采集电脑声音：%1</translation>
    </message>
    <message>
        <source>Microphone capture stopped: %1 is no longer available</source>
        <translation>麦克风采集已停止：%1 已不可用</translation>
    </message>
    <message>
        <source>Microphone capture stopped: the sound server went away</source>
        <translation>麦克风采集已停止：与声音服务器的连接已断开</translation>
    </message>
    <message>
        <source>Capture stopped: the sound server went away</source>
        <translation>采集已停止：与声音服务器的连接已断开</translation>
    </message>
</context>
<context>
    <name>MCsFilePropertyDialog</name>
    <message>
        <source>File Properties</source>
        <translation>文件属性</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>[Basic Information]
</source>
        <translation>[基本信息]
</translation>
    </message>
    <message>
        <source>File Name: %1
</source>
        <translation>文件名：%1
</translation>
    </message>
    <message>
        <source>Path: %1
</source>
        <translation>路径：%1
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
        <translation>创建时间：%1
</translation>
    </message>
    <message>
        <source>Modified: %1
</source>
        <translation>修改时间：%1
</translation>
    </message>
    <message>
        <source>[Audio Information]
</source>
        <translation>[音频信息]
</translation>
    </message>
    <message>
        <source>Duration: %1
</source>
        <translation>时长：%1
</translation>
    </message>
    <message>
        <source>Bitrate: %1 kbps
</source>
        <translation>比特率：%1 kbps
</translation>
    </message>
    <message>
        <source>Sample Rate: %1 Hz
</source>
        <translation>采样率：%1 Hz
</translation>
    </message>
    <message>
        <source>Channels: %1
</source>
        <translation>声道：%1
</translation>
    </message>
    <message>
        <source>Audio information not available.
</source>
        <translation>音频信息不可用。
</translation>
    </message>
</context>
<context>
    <name>MCsLogViewerDialog</name>
    <message>
        <source>Activity Log</source>
        <translation>活动日志</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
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
        <source>Clear Logs</source>
        <translation>清除日志</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all logs? This action cannot be undone.</source>
        <translation>确定要清除所有日志吗？此操作无法撤销。</translation>
    </message>
</context>
<context>
    <name>MCsPL_AudioFileAutoEncoder</name>
    <message>
        <source>Session size limit reached.</source>
        <translation>已达到本次录音的大小上限。</translation>
    </message>
    <message>
        <source>No encoder found for format %1</source>
        <translation>找不到 %1 格式的编码器</translation>
    </message>
    <message>
        <source>Failed to allocate codec context</source>
        <translation>无法分配编解码器上下文</translation>
    </message>
    <message>
        <source>Failed to open codec: %1</source>
        <translation>无法打开编解码器：%1</translation>
    </message>
    <message>
        <source>Unsupported input sample format</source>
        <translation>不支持的输入采样格式</translation>
    </message>
    <message>
        <source>swr init failed</source>
        <translation>swr 初始化失败</translation>
    </message>
    <message>
        <source>av_audio_fifo_alloc failed</source>
        <translation>av_audio_fifo_alloc 失败</translation>
    </message>
    <message>
        <source>Failed to open output file: %1</source>
        <translation>无法打开输出文件：%1</translation>
    </message>
    <message>
        <source>Failed to allocate output context</source>
        <translation>无法分配输出上下文</translation>
    </message>
    <message>
        <source>Failed to create stream</source>
        <translation>无法创建流</translation>
    </message>
    <message>
        <source>Failed to write header</source>
        <translation>无法写入文件头</translation>
    </message>
    <message>
        <source>av_samples_alloc failed</source>
        <translation>av_samples_alloc 失败</translation>
    </message>
    <message>
        <source>swr_convert failed</source>
        <translation>swr_convert 失败</translation>
    </message>
    <message>
        <source>av_audio_fifo_write failed</source>
        <translation>av_audio_fifo_write 失败</translation>
    </message>
    <message>
        <source>Failed to allocate audio frame</source>
        <translation>无法分配音频帧</translation>
    </message>
    <message>
        <source>Failed to send audio frame to the encoder: %1</source>
        <translation>无法将音频帧发送到编码器：%1</translation>
    </message>
    <message>
        <source>Failed to allocate audio packet</source>
        <translation>无法分配音频数据包</translation>
    </message>
    <message>
        <source>Failed to receive encoded packet: %1</source>
        <translation>无法接收编码后的数据包：%1</translation>
    </message>
    <message>
        <source>Failed to write audio packet: %1</source>
        <translation>无法写入音频数据包：%1</translation>
    </message>
    <message>
        <source>Slice limit reached.</source>
        <translation>已达到分段上限。</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>The file name is too long</source>
        <translation>文件名太长</translation>
    </message>
</context>
<context>
    <name>MCsPL_ManagerPreprocessor</name>
    <message>
        <source>Recording stopped: reached %1 minute limit</source>
        <translation>录音已停止：已达到 %1 分钟的上限</translation>
    </message>
    <message>
        <source>Recording stopped: silence exceeded %1 seconds</source>
        <translation>录音已停止：静音超过 %1 秒</translation>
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
        <translation>继续</translation>
    </message>
    <message>
        <source>Click to open Voice-to-Text settings</source>
        <translation>单击打开语音转文字设置</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>已暂停</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>正在录音</translation>
    </message>
    <message>
        <source>Record Paused</source>
        <translation>录音已暂停</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Target output folder is empty!</source>
        <translation>目标输出文件夹为空！</translation>
    </message>
    <message>
        <source>Target output folder is not accessible:  %1</source>
        <translation>无法访问目标输出文件夹：  %1</translation>
    </message>
    <message>
        <source>The audio devices for the chosen recording mode are missing.</source>
        <translation>缺少所选录音模式需要的音频设备。</translation>
    </message>
    <message>
        <source>Target output format is empty!</source>
        <translation>目标输出格式为空！</translation>
    </message>
    <message>
        <source>Target output format is not supported!</source>
        <translation>不支持目标输出格式！</translation>
    </message>
    <message>
        <source>Failed to initialize audio pipeline!</source>
        <translation>音频处理管道初始化失败！</translation>
    </message>
    <message>
        <source>start pipeline Manager failed!</source>
        <translation>音频处理管道管理器启动失败！</translation>
    </message>
    <message>
        <source>Recording started in %1.</source>
        <translation>已开始录音，保存位置：%1。</translation>
    </message>
    <message>
        <source>The stopping condition has been met, and the recording program has stopped!</source>
        <translation>已满足停止条件，录音程序已停止！</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>原因：</translation>
    </message>
    <message>
        <source>Stopping recording processes ... </source>
        <translation>正在停止录音进程... </translation>
    </message>
    <message>
        <source>The recording was stopped because the program was asked to end (%1).</source>
        <translation>程序被要求退出 (%1)，录音已停止。</translation>
    </message>
    <message>
        <source>The program was asked to end (%1) before the recording started.</source>
        <translation>录音开始之前，程序已被要求退出 (%1)。</translation>
    </message>
    <message>
        <source>No audio file was written.</source>
        <translation>未写入任何音频文件。</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The recording stopped because an audio source was lost.</source>
        <translation>由于音频源丢失，录音已停止。</translation>
    </message>
    <message>
        <source>The audio recorded before the loss is kept in the files.</source>
        <translation>音频源丢失之前录制的音频已保存在文件中。</translation>
    </message>
    <message>
        <source>Initializing audio devices...</source>
        <translation>正在初始化音频设备...</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>虚拟</translation>
    </message>
    <message>
        <source>No Audio Source Selected</source>
        <translation>未选择音频源</translation>
    </message>
    <message>
        <source>No audio device available</source>
        <translation>没有可用的音频设备</translation>
    </message>
    <message>
        <source>The sound server is not running.</source>
        <translation>声音服务器未运行。</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>原因：</translation>
    </message>
    <message>
        <source>Switching audio source...</source>
        <translation>正在切换音频源...</translation>
    </message>
    <message>
        <source>Failed to switch audio source!</source>
        <translation>切换音频源失败！</translation>
    </message>
    <message>
        <source>Restarting audio pipeline...</source>
        <translation>正在重新启动音频处理管道...</translation>
    </message>
    <message>
        <source>Failed to restart audio pipeline!</source>
        <translation>重新启动音频处理管道失败！</translation>
    </message>
    <message>
        <source>Applying settings, please wait...</source>
        <translation>正在应用设置，请稍候...</translation>
    </message>
    <message>
        <source>[Unrecognized]</source>
        <translation>[无法识别]</translation>
    </message>
    <message>
        <source>No Audio Device</source>
        <translation>无音频设备</translation>
    </message>
    <message>
        <source>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</source>
        <translation>未检测到音频输入（麦克风）或输出（电脑声音）设备。
请连接音频设备后重试。</translation>
    </message>
    <message>
        <source>No Microphone</source>
        <translation>无麦克风</translation>
    </message>
    <message>
        <source>No Output Device</source>
        <translation>无输出设备</translation>
    </message>
    <message>
        <source>Audio Input Devices Changed</source>
        <translation>音频输入设备已更改</translation>
    </message>
    <message>
        <source>The list of audio input devices has changed. </source>
        <translation>音频输入设备列表已更改。 </translation>
    </message>
    <message>
        <source>If you need to adjust your audio settings, please do so accordingly.</source>
        <translation>如需调整音频设置，请相应进行调整。</translation>
    </message>
    <message>
        <source>Audio Output Devices Changed</source>
        <translation>音频输出设备已更改</translation>
    </message>
    <message>
        <source>The list of audio output devices has changed. </source>
        <translation>音频输出设备列表已更改。 </translation>
    </message>
    <message>
        <source>Low Microphone Input</source>
        <translation>麦克风输入音量过低</translation>
    </message>
    <message>
        <source>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</source>
        <translation>请靠近麦克风，或在“设置 =&gt; 效果 =&gt; 音量增益”中提高输入音量。</translation>
    </message>
    <message>
        <source>Volume Note</source>
        <translation>音量提示</translation>
    </message>
    <message>
        <source>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</source>
        <translation>音量低于 %1 时将被识别为静音。您可以在 &lt;b&gt;设置 → 声控录音 → 静音检测阈值&lt;/b&gt; 中更改此阈值。</translation>
    </message>
    <message>
        <source>Voice-to-Text Help</source>
        <translation>语音转文字帮助</translation>
    </message>
    <message>
        <source>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</source>
        <translation>此功能可将语音实时转换为文字，并可将结果保存为 TXT、SRT 或 DOCX 文件。需要受支持的 GPU（NVIDIA、AMD 或 Intel）。</translation>
    </message>
    <message>
        <source>Checking schedule...</source>
        <translation>正在检查计划...</translation>
    </message>
    <message>
        <source>Failed to check</source>
        <translation>检查失败</translation>
    </message>
    <message>
        <source>No auto-recording plan(s)</source>
        <translation>无自动录音计划</translation>
    </message>
    <message>
        <source>No upcoming tasks in the next 30 minutes.</source>
        <translation>未来 30&#xa0;分钟内没有即将执行的任务。</translation>
    </message>
    <message>
        <source>Upcoming in 30 min:</source>
        <translation>30&#xa0;分钟内即将执行：</translation>
    </message>
    <message>
        <source>Tallowick was not found in the program directory.</source>
        <translation>在程序目录中未找到 Tallowick。</translation>
    </message>
    <message>
        <source>Failed to create temporary parameter file.</source>
        <translation>无法创建临时参数文件。</translation>
    </message>
    <message>
        <source>Launching Scheduler Manager, please wait...</source>
        <translation>正在启动计划任务管理器，请稍候...</translation>
    </message>
    <message>
        <source>Failed to launch Scheduler Manager:
%1</source>
        <translation>无法启动计划任务管理器：
%1</translation>
    </message>
    <message>
        <source>Silent ( &lt; %1)</source>
        <translation>静音（&lt; %1）</translation>
    </message>
    <message>
        <source>Mic volume too low</source>
        <translation>麦克风音量过低</translation>
    </message>
    <message>
        <source>Mic volume normal</source>
        <translation>麦克风音量正常</translation>
    </message>
    <message>
        <source>Voice-to-Text is not available: %1</source>
        <translation>语音转文字不可用：%1</translation>
    </message>
    <message>
        <source>Display Language</source>
        <translation>显示语言</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>录制来源：</translation>
    </message>
    <message>
        <source>Voice to Text :</source>
        <translation>语音转文字：</translation>
    </message>
    <message>
        <source>show voice to text panel</source>
        <translation>显示语音转文字面板</translation>
    </message>
    <message>
        <source>PC sounds and Mic</source>
        <translation>电脑声音和麦克风</translation>
    </message>
    <message>
        <source>PC sounds</source>
        <translation>电脑声音</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Auto Record</source>
        <translation>自动录音</translation>
    </message>
    <message>
        <source>Status: None</source>
        <translation>状态：无</translation>
    </message>
    <message>
        <source>Mic:</source>
        <translation>麦克风：</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>音量：</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>输出格式：</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>输出目录：</translation>
    </message>
    <message>
        <source>Choose a folder to store the audio files</source>
        <translation>选择存放音频文件的文件夹</translation>
    </message>
    <message>
        <source>Audio Player(Play audio files)</source>
        <translation>音频播放器（播放音频文件）</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录音</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>定时停止</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>最近</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>暂无最近活动</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>查看全部</translation>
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
        <translation>无法估算录音时长。</translation>
    </message>
    <message>
        <source>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</source>
        <translation>按当前设置（%1 %2 Hz / %3 声道，%4 kbps），每个文件约可录制 %5。</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</source>
        <translation>预计总时长约为 %1（%2 %3 Hz / %4 声道，%5 kbps）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</source>
        <translation>按当前设置（%1 无压缩），每个文件的录制时长取决于设备的采样率和声道数。</translation>
    </message>
    <message>
        <source>Total duration depends on device sample rate and channels (%1 uncompressed).</source>
        <translation>总时长取决于设备的采样率和声道数（%1 无压缩）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</source>
        <translation>按当前设置（%1 无损，%2 Hz / %3 声道），每个文件约可录制 %4 至 %5（取决于音频内容）。</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</source>
        <translation>预计总时长约为 %1 至 %2（%3 无损，取决于音频内容）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</source>
        <translation>按当前设置（%1 无损），每个文件的录制时长取决于音频内容和设备参数。</translation>
    </message>
    <message>
        <source>Total duration depends on audio content and device parameters (%1 lossless).</source>
        <translation>总时长取决于音频内容和设备参数（%1 无损）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</source>
        <translation>按当前设置（%1 平均比特率约 %2，取决于音频内容），每个文件约可录制 %3 至 %4。</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</source>
        <translation>预计总时长约为 %1 至 %2（%3 平均比特率，取决于音频内容）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 kbps), each file records about %2.</source>
        <translation>按当前设置（%1 kbps），每个文件约可录制 %2。</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1.</source>
        <translation>预计总时长约为 %1。</translation>
    </message>
    <message>
        <source>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</source>
        <translation>按当前设置（VBR 约 %1 kbps），每个文件约可录制 %2 至 %3。</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</source>
        <translation>预计总时长约为 %1 至 %2（VBR %3 kbps）。</translation>
    </message>
    <message>
        <source>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</source>
        <translation>按当前设置（%1 格式），每个文件的录制时长取决于实际编码比特率。</translation>
    </message>
    <message>
        <source>Total duration depends on the actual encoded bitrate.</source>
        <translation>总时长取决于实际编码比特率。</translation>
    </message>
    <message>
        <source>Unable to estimate the file size.</source>
        <translation>无法估算文件大小。</translation>
    </message>
    <message>
        <source>The estimated size of each file is about %1.</source>
        <translation>每个文件的预计大小约为 %1。</translation>
    </message>
    <message>
        <source>The file size depends on device sample rate and channels.</source>
        <translation>文件大小取决于设备的采样率和声道数。</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (depending on audio content).</source>
        <translation>每个文件的预计大小约为 %1 至 %2（取决于音频内容）。</translation>
    </message>
    <message>
        <source>The file size depends on audio content and device parameters.</source>
        <translation>文件大小取决于音频内容和设备参数。</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</source>
        <translation>每个文件的预计大小约为 %1 至 %2（%3 平均比特率取决于音频内容）。</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2.</source>
        <translation>每个文件的预计大小约为 %1 至 %2。</translation>
    </message>
    <message>
        <source>The file size depends on the actual encoded bitrate.</source>
        <translation>文件大小取决于实际编码比特率。</translation>
    </message>
    <message>
        <source>With the current settings, each file records up to %1.</source>
        <translation>按当前设置，每个文件最多可录制 %1。</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>单个文件达到 &lt;b&gt;%1&lt;/b&gt; 时将停止录音。</translation>
    </message>
    <message>
        <source>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</source>
        <translation>本次录音的总输出上限为 &lt;b&gt;%1 MB&lt;/b&gt;。%2</translation>
    </message>
    <message>
        <source>The recording stops when either limit is reached first.</source>
        <translation>先达到任一上限时即停止录音。</translation>
    </message>
    <message>
        <source>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>注意：当前的分割模式为每个文件不超过 &lt;b&gt;%1&lt;/b&gt;。&lt;b&gt;%2&lt;/b&gt; 如需修改，请依次单击“设置” -&gt; “文件长度限制” -&gt; “限制类型”进行更改。</translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Open the folder in the file manager</source>
        <translation>在文件管理器中打开文件夹</translation>
    </message>
    <message>
        <source>Recording stopped: reached the stop time %1</source>
        <translation>录音已停止：已到停止时间 %1</translation>
    </message>
    <message numerus="yes">
        <source>Recording stopped. %n file(s). Duration %1. Total %2.</source>
        <translation>
            <numerusform>录音已停止。%n 个文件，时长 %1，总大小 %2。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s), %1 coming in 30m</source>
        <translation>
            <numerusform>%n 个任务，%1 个将在 30&#xa0;分钟内开始</numerusform>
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
        <translation>单声道</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>立体声</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 声道</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz.</source>
        <translation>%1 无法以 %2 Hz 编码。</translation>
    </message>
    <message>
        <source>%1 cannot encode %2.</source>
        <translation>%1 无法编码%2。</translation>
    </message>
    <message>
        <source>%1 cannot encode %2 at %3 Hz %4.</source>
        <translation>%1 无法以 %3 Hz %4 编码 %2。</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz %3 (%4).</source>
        <translation>%1 无法以 %2 Hz %3 编码（%4）。</translation>
    </message>
    <message>
        <source>Choose other values for this format in the settings.</source>
        <translation>请在设置中为此格式选择其他值。</translation>
    </message>
    <message>
        <source>A serious error occurred in the processing workflow! The recording has stopped.</source>
        <translation>处理流程中发生严重错误！录音已停止。</translation>
    </message>
    <message>
        <source>Note: The current splitting mode does not split recordings: each recording is written to one file. To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>注意：当前的分割模式不分割录音：每次录音写入一个文件。如需修改，请依次单击“设置” -&gt; “文件长度限制” -&gt; “限制类型”进行更改。</translation>
    </message>
    <message>
        <source>The sound server does not answer.</source>
        <translation>声音服务器没有响应。</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>未知设备</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1（缺失）</translation>
    </message>
    <message>
        <source>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;%1&quot; mode.</source>
        <translation>当前录音模式需要麦克风，但未检测到麦克风设备。
请连接麦克风或切换到“%1”模式。</translation>
    </message>
    <message>
        <source>No microphone device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>未检测到麦克风设备。录音模式将切换为“%1”。</translation>
    </message>
    <message>
        <source>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;%1&quot; mode.</source>
        <translation>当前录音模式需要电脑声音输出设备，但未检测到。
请连接音频输出设备或切换到“%1”模式。</translation>
    </message>
    <message>
        <source>No PC sound output device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>未检测到电脑声音输出设备。录音模式将切换为“%1”。</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>正在等待声音服务器...</translation>
    </message>
    <message>
        <source>Waiting for the audio devices...</source>
        <translation>正在等待音频设备...</translation>
    </message>
    <message>
        <source>Files kept: %1</source>
        <translation>已保留的文件：%1</translation>
    </message>
    <message>
        <source>No microphone was found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>运行开始时未找到麦克风：仅录制了电脑声音。</translation>
    </message>
    <message>
        <source>The microphone &quot;%1&quot; was not found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>运行开始时未找到麦克风“%1”：仅录制了电脑声音。</translation>
    </message>
    <message>
        <source>No PC sound output device was found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>运行开始时未找到电脑声音输出设备：仅录制了麦克风。</translation>
    </message>
    <message>
        <source>The PC sound output device &quot;%1&quot; was not found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>运行开始时未找到电脑声音输出设备“%1”：仅录制了麦克风。</translation>
    </message>
</context>
<context>
    <name>MCsQtDownloader</name>
    <message>
        <source>Only https addresses can be downloaded: %1</source>
        <translation>只能下载 https 地址：%1</translation>
    </message>
    <message>
        <source>Failed to create network request</source>
        <translation>无法创建网络请求</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>Download completed successfully</source>
        <translation>下载成功完成</translation>
    </message>
    <message>
        <source>Too many redirects (limit: %1)</source>
        <translation>重定向次数过多（上限：%1）</translation>
    </message>
    <message>
        <source>Redirect to an insecure address refused: %1</source>
        <translation>已拒绝重定向到不安全的地址：%1</translation>
    </message>
    <message>
        <source>Failed to create redirected request</source>
        <translation>无法创建重定向请求</translation>
    </message>
    <message>
        <source>Connection to server timed out (no data for %1 seconds)</source>
        <translation>连接服务器超时（%1 秒内未收到数据）</translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation>未知网络错误</translation>
    </message>
    <message>
        <source>Download cancelled by user</source>
        <translation>用户已取消下载</translation>
    </message>
    <message>
        <source>The download host is not configured. Set the host name in the recorder&apos;s settings file.</source>
        <translation>未配置下载服务器。请在录音机的设置文件中填写服务器名称。</translation>
    </message>
    <message>
        <source>The download host &quot;%1&quot; is not configured: it is a placeholder name. Set the real host name in the recorder&apos;s settings file.</source>
        <translation>下载服务器“%1”未配置：这是占位名称。请在录音机的设置文件中填写真实的服务器名称。</translation>
    </message>
</context>
<context>
    <name>MCsRecordSettingsDialog</name>
    <message>
        <source>Virtual</source>
        <translation>虚拟</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>录音设置</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Mixed (Output + Input)</source>
        <translation>混合（输出 + 输入）</translation>
    </message>
    <message>
        <source>Only PC Sound (Output)</source>
        <translation>仅电脑声音（输出）</translation>
    </message>
    <message>
        <source>Only Microphone (Input)</source>
        <translation>仅麦克风（输入）</translation>
    </message>
    <message>
        <source>Adjust the volume ratio</source>
        <translation>调整音量比例</translation>
    </message>
    <message>
        <source>Adjust the balance between microphone input and PC audio in the final recording.</source>
        <translation>调整最终录音中麦克风输入与电脑声音之间的平衡。</translation>
    </message>
    <message>
        <source>Mic Volume</source>
        <translation>麦克风音量</translation>
    </message>
    <message>
        <source>PC Volume</source>
        <translation>电脑音量</translation>
    </message>
    <message>
        <source>Input Devices (Microphone)</source>
        <translation>输入设备（麦克风）</translation>
    </message>
    <message>
        <source>Default input: (not detected)</source>
        <translation>默认输入：（未检测到）</translation>
    </message>
    <message>
        <source>System Playback Devices (Output)</source>
        <translation>系统播放设备（输出）</translation>
    </message>
    <message>
        <source>Default output: (not detected)</source>
        <translation>默认输出：（未检测到）</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Loading audio devices...</source>
        <translation>正在加载音频设备...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>请稍候</translation>
    </message>
    <message>
        <source>Current OS Default output: %1</source>
        <translation>当前系统默认输出：%1</translation>
    </message>
    <message>
        <source>Current OS Default input: %1</source>
        <translation>当前系统默认输入：%1</translation>
    </message>
    <message>
        <source>PC audio is louder in the mix.</source>
        <translation>混音中电脑声音较大。</translation>
    </message>
    <message>
        <source>Balanced mix between microphone and PC audio.</source>
        <translation>麦克风与电脑声音均衡混合。</translation>
    </message>
    <message>
        <source>Microphone is louder in the mix.</source>
        <translation>混音中麦克风声音较大。</translation>
    </message>
    <message>
        <source>The sound server is not running. The devices are listed again as soon as it answers.</source>
        <translation>声音服务器未运行。服务器响应后将重新列出设备。</translation>
    </message>
    <message>
        <source>The sound server does not answer. The devices are listed again as soon as it answers.</source>
        <translation>声音服务器没有响应。服务器响应后将重新列出设备。</translation>
    </message>
</context>
<context>
    <name>MCsScheduledStart</name>
    <message>
        <source>The scheduled recording was not started: %1</source>
        <translation>计划录音未启动：%1</translation>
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
        <translation>设置</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Voice Activation System</source>
        <translation>声控录音</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>效果</translation>
    </message>
    <message>
        <source>File Length Limitation</source>
        <translation>文件长度限制</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Voice to Text</source>
        <translation>语音转文字</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>录制来源：</translation>
    </message>
    <message>
        <source>PC Sounds and Microphone</source>
        <translation>电脑声音和麦克风</translation>
    </message>
    <message>
        <source>PC Sounds</source>
        <translation>电脑声音</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>音频设置</translation>
    </message>
    <message>
        <source>enable VBR if supported</source>
        <translation>启用 VBR（如支持）</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>输出格式：</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>音频比特率：</translation>
    </message>
    <message>
        <source>Audio Sample:</source>
        <translation>采样率：</translation>
    </message>
    <message>
        <source>Audio Channels:</source>
        <translation>声道：</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>输出目录：</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>浏览...</translation>
    </message>
    <message>
        <source>Specify prefix for the file name:</source>
        <translation>指定文件名前缀：</translation>
    </message>
    <message>
        <source>(Optional)</source>
        <translation>（可选）</translation>
    </message>
    <message>
        <source>Specify the naming convention:</source>
        <translation>指定命名规则：</translation>
    </message>
    <message>
        <source>Only the following placeholders are supported:
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
&quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</source>
        <translation>仅支持以下占位符：
“YYYY”表示年，“MM”表示月，“DD”表示日
“hh”表示时，“mm”表示分，“ss”表示秒。</translation>
    </message>
    <message>
        <source>Silence detection threshold:</source>
        <translation>静音检测阈值：</translation>
    </message>
    <message>
        <source>It recongnizes input level below the threshold as silence.</source>
        <translation>输入电平低于此阈值时将被识别为静音。</translation>
    </message>
    <message>
        <source>Refer:</source>
        <translation>参考：</translation>
    </message>
    <message>
        <source>Very quiet (breathing, whispering)  </source>
        <translation>非常安静（呼吸声、耳语）  </translation>
    </message>
    <message>
        <source>Quiet environment (library, soft room tone)  </source>
        <translation>安静环境（图书馆、轻微室内底噪）  </translation>
    </message>
    <message>
        <source>Moderate background noise (office, home ambience)  </source>
        <translation>中等背景噪音（办公室、家庭环境）  </translation>
    </message>
    <message>
        <source>Normal conversation level at 1 meter</source>
        <translation>1 米距离的正常交谈音量</translation>
    </message>
    <message>
        <source>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</source>
        <translation>注意：程序会根据所选的“录制来源”选项，使用采集到的所有声音数据来判断是否为静音。</translation>
    </message>
    <message>
        <source>Start/Pause Mode</source>
        <translation>开始/暂停模式</translation>
    </message>
    <message>
        <source>Pause recording after</source>
        <translation>静音持续</translation>
    </message>
    <message>
        <source>seconds of silence. </source>
        <translation>秒后暂停录音。 </translation>
    </message>
    <message>
        <source>Continue recording(write sound data to current file) when sound are detected.</source>
        <translation>检测到声音时继续录音（将声音数据写入当前文件）。</translation>
    </message>
    <message>
        <source>Start a new recording(write sound data to new file) when sound are detected.</source>
        <translation>检测到声音时开始新录音（将声音数据写入新文件）。</translation>
    </message>
    <message>
        <source>Stop recording after</source>
        <translation>静音持续</translation>
    </message>
    <message>
        <source>seconds of silence.</source>
        <translation>秒后停止录音。</translation>
    </message>
    <message>
        <source>Noise suppression mode</source>
        <translation>降噪模式</translation>
    </message>
    <message>
        <source>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</source>
        <translation>降噪模式可减少背景噪音，使录音更干净、更清晰。</translation>
    </message>
    <message>
        <source>Volume Gain:</source>
        <translation>音量增益：</translation>
    </message>
    <message>
        <source>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</source>
        <translation>[仅限麦克风] 音量增益可提高音频响度，使声音更饱满、更清晰。</translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation>限制类型</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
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
        <translation>达到上限时创建新文件。</translation>
    </message>
    <message>
        <source>Stop recording when the limit is reached.</source>
        <translation>达到上限时停止录音。</translation>
    </message>
    <message>
        <source>Limit total output size per recording process.</source>
        <translation>限制每次录音的总输出大小。</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Once reach the limitation, the record process will be stopped.</source>
        <translation>达到上限后，录音将停止。</translation>
    </message>
    <message>
        <source>Start / Stop:</source>
        <translation>开始/停止：</translation>
    </message>
    <message>
        <source>Enable Voice to Text</source>
        <translation>启用语音转文字</translation>
    </message>
    <message>
        <source>Voice to Text is disabled.</source>
        <translation>语音转文字已禁用。</translation>
    </message>
    <message>
        <source>Voice to Text Settings</source>
        <translation>语音转文字设置</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>下载...</translation>
    </message>
    <message>
        <source>Download a model from the official repository</source>
        <translation>从官方仓库下载模型</translation>
    </message>
    <message>
        <source>Enable Flash Attention (requires compatible GPU)</source>
        <translation>启用 Flash Attention（需要兼容的 GPU）</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>语言：</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>模型：</translation>
    </message>
    <message>
        <source>GPU Device:</source>
        <translation>GPU 设备：</translation>
    </message>
    <message>
        <source>No-Speech Filter Threshold : </source>
        <translation>无语音过滤阈值： </translation>
    </message>
    <message>
        <source>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</source>
        <translation>音频不含语音的概率。高于阈值的片段将标记为 [无法识别]。</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>(determined by sample rate)</source>
        <translation>（由采样率决定）</translation>
    </message>
    <message>
        <source>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</source>
        <translation>PCM 格式（WAV、AIFF 等）的比特率固定，由采样率、声道数和位深度决定。</translation>
    </message>
    <message>
        <source>(lossless, varies by content)</source>
        <translation>（无损，随内容变化）</translation>
    </message>
    <message>
        <source>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</source>
        <translation>无损格式（FLAC 等）的比特率可变，取决于音频内容。</translation>
    </message>
    <message>
        <source> (Mono)</source>
        <translation> (单声道)</translation>
    </message>
    <message>
        <source> (Stereo)</source>
        <translation> (立体声)</translation>
    </message>
    <message>
        <source>What is VBR?</source>
        <translation>什么是 VBR？</translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</source>
        <translation>VBR（可变比特率）允许编码器根据音频的复杂程度动态调整比特率。与在整个录音中使用固定比特率的 CBR（恒定比特率）相比，VBR 通常能带来更好的整体音质和更小的文件。</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>选择输出目录</translation>
    </message>
    <message>
        <source>(No controller available)</source>
        <translation>（无可用控制器）</translation>
    </message>
    <message>
        <source>(No models found)</source>
        <translation>（未找到模型）</translation>
    </message>
    <message>
        <source>No GPU devices found</source>
        <translation>未找到 GPU 设备</translation>
    </message>
    <message>
        <source>(None) - %1</source>
        <translation>（无）- %1</translation>
    </message>
    <message>
        <source> (not supported by model)</source>
        <translation> (模型不支持)</translation>
    </message>
    <message>
        <source>Model and system configuration are compatible.</source>
        <translation>模型与系统配置兼容。</translation>
    </message>
    <message>
        <source>Cannot enable: No model available. Please download a model first.</source>
        <translation>无法启用：没有可用的模型。请先下载模型。</translation>
    </message>
    <message>
        <source>Voice to Text is enabled.</source>
        <translation>语音转文字已启用。</translation>
    </message>
    <message>
        <source>Warning: No GPU device found. Running on CPU may be very slow.</source>
        <translation>警告：未找到 GPU 设备。在 CPU 上运行可能会非常慢。</translation>
    </message>
    <message>
        <source>Downloading model meta, please wait...</source>
        <translation>正在下载模型元数据，请稍候...</translation>
    </message>
    <message>
        <source>Cannot open meta file for reading.</source>
        <translation>无法打开元数据文件进行读取。</translation>
    </message>
    <message>
        <source>Cannot download meta file: </source>
        <translation>无法下载元数据文件： </translation>
    </message>
    <message>
        <source>Invalid meta file format.</source>
        <translation>元数据文件格式无效。</translation>
    </message>
    <message>
        <source>No models available for download. Please contact support agents.</source>
        <translation>没有可供下载的模型。请联系技术支持人员。</translation>
    </message>
    <message>
        <source>Invalid model selection.</source>
        <translation>模型选择无效。</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is already downloaded at:
%2</source>
        <translation>模型“%1”已下载，位置：
%2</translation>
    </message>
    <message>
        <source>Downloading files...</source>
        <translation>正在下载文件...</translation>
    </message>
    <message>
        <source>Downloading model file...
You may cancel and resume later.</source>
        <translation>正在下载模型文件...
您可以取消并稍后继续下载。</translation>
    </message>
    <message>
        <source>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</source>
        <translation>当前：%1% — 严格过滤。适合语音清晰的安静环境。在嘈杂环境中可能会漏掉部分有效语音。</translation>
    </message>
    <message>
        <source>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</source>
        <translation>当前：%1% — 适度过滤。适合实时字幕和日常使用。在保留有效语音与过滤噪音之间取得平衡。</translation>
    </message>
    <message>
        <source>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</source>
        <translation>当前：%1% — 标准过滤（推荐）。适合一般录音和会议转写。在误识别与漏识别之间取得平衡。</translation>
    </message>
    <message>
        <source>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</source>
        <translation>当前：%1% — 宽松过滤。保留大部分音频片段，包括临界片段。适合嘈杂环境或音量较低的语音，以免遗漏内容。</translation>
    </message>
    <message>
        <source>Voice to Text: No model selected. Please select a model or disable the feature.</source>
        <translation>语音转文字：未选择模型。请选择模型或禁用此功能。</translation>
    </message>
    <message>
        <source>Voice to Text: %1</source>
        <translation>语音转文字：%1</translation>
    </message>
    <message>
        <source>Output directory does not exist: %1</source>
        <translation>输出目录不存在：%1</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>验证错误</translation>
    </message>
    <message>
        <source>Voice-to-Text language is not selected or invalid.</source>
        <translation>未选择语音转文字语言或语言无效。</translation>
    </message>
    <message>
        <source>Voice-to-Text model path is empty.</source>
        <translation>语音转文字模型路径为空。</translation>
    </message>
    <message>
        <source>Voice-to-Text model file does not exist.</source>
        <translation>语音转文字模型文件不存在。</translation>
    </message>
    <message>
        <source>Selected GPU device ID (%1) is invalid. Total available devices: %2.</source>
        <translation>所选 GPU 设备 ID (%1) 无效。可用设备总数：%2。</translation>
    </message>
    <message>
        <source>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</source>
        <translation>设备“%2”上的可用 GPU 显存（%1 MB）可能不足以运行所选的语音转文字模型（估计需要：%3 MB）。

模型可能无法正常加载或运行。</translation>
    </message>
    <message>
        <source>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</source>
        <translation>可用系统内存（%1 MB）可能不足以运行所选的语音转文字模型（估计需要：%2 MB）。

模型可能无法正常加载或运行。</translation>
    </message>
    <message>
        <source>Downloaded file not found: </source>
        <translation>找不到已下载的文件： </translation>
    </message>
    <message>
        <source>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</source>
        <translation>下载的文件已损坏（下载文件的 MD5 为 %1，正确的 MD5 为 %2）！请重新下载以解决此问题！</translation>
    </message>
    <message>
        <source>Failed to move downloaded file to target location.</source>
        <translation>无法将下载的文件移动到目标位置。</translation>
    </message>
    <message>
        <source>In file names, / \ : * ? &quot; &lt; &gt; | become &quot;_&quot; and leading dots are dropped.</source>
        <translation>文件名中的 / \ : * ? &quot; &lt; &gt; | 会变为“_”，开头的点会被去掉。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>是否继续？</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>示例：%1</translation>
    </message>
    <message>
        <source>Voice-to-Text model file cannot be read as a whisper model.</source>
        <translation>无法将语音转文字模型文件读取为 Whisper 模型。</translation>
    </message>
</context>
<context>
    <name>MCsSubtitlePanel</name>
    <message>
        <source>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</source>
        <translation>根据您的计算机性能，字幕可能会延迟 %1 至 %2 秒显示。</translation>
    </message>
    <message>
        <source>Live Subtitles</source>
        <translation>实时字幕</translation>
    </message>
    <message>
        <source>Auto-scroll to latest subtitles</source>
        <translation>自动滚动到最新字幕</translation>
    </message>
    <message>
        <source>Copy all subtitles to clipboard</source>
        <translation>将所有字幕复制到剪贴板</translation>
    </message>
    <message>
        <source>Clear all subtitles</source>
        <translation>清除所有字幕</translation>
    </message>
    <message>
        <source>Close panel</source>
        <translation>关闭面板</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>向上翻页</translation>
    </message>
    <message>
        <source>Scroll Up One Line</source>
        <translation>向上滚动一行</translation>
    </message>
    <message>
        <source>Scroll Down One Line</source>
        <translation>向下滚动一行</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>向下翻页</translation>
    </message>
    <message>
        <source>Include timestamps when saving</source>
        <translation>保存时包含时间戳</translation>
    </message>
    <message>
        <source>Save TXT</source>
        <translation>保存 TXT</translation>
    </message>
    <message>
        <source>Save SRT</source>
        <translation>保存 SRT</translation>
    </message>
    <message>
        <source>Save DOCX</source>
        <translation>保存 DOCX</translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation>无法写入文件：%1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No subtitle data available.</source>
        <translation>没有可用的字幕数据。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Save as TXT</source>
        <translation>另存为 TXT</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>TXT file saved to:
%1</source>
        <translation>TXT 文件已保存到：
%1</translation>
    </message>
    <message>
        <source>Save as SRT</source>
        <translation>另存为 SRT</translation>
    </message>
    <message>
        <source>SRT Subtitle Files (*.srt)</source>
        <translation>SRT 字幕文件 (*.srt)</translation>
    </message>
    <message>
        <source>SRT file saved to:
%1</source>
        <translation>SRT 文件已保存到：
%1</translation>
    </message>
    <message>
        <source>Save as DOCX</source>
        <translation>另存为 DOCX</translation>
    </message>
    <message>
        <source>DOCX Files (*.docx)</source>
        <translation>DOCX 文件 (*.docx)</translation>
    </message>
    <message>
        <source>DOCX file saved to:
%1</source>
        <translation>DOCX 文件已保存到：
%1</translation>
    </message>
</context>
<context>
    <name>MCsUserOpLogManager</name>
    <message>
        <source>Schedule</source>
        <translation>计划</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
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
        <translation>刚刚</translation>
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
            <numerusform>%n 小时前</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>%n 分钟前</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsVoiceToTextLink</name>
    <message>
        <source>Voice-to-Text Initialization Failed</source>
        <translation>语音转文字初始化失败</translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed! Reason:
</source>
        <translation>语音转文字初始化失败！原因：
</translation>
    </message>
    <message>
        <source>Initializing Voice-to-Text model, please wait...</source>
        <translation>正在初始化语音转文字模型，请稍候...</translation>
    </message>
    <message>
        <source>Closing Voice to Text engine, please wait...</source>
        <translation>正在关闭语音转文字引擎，请稍候...</translation>
    </message>
</context>
<context>
    <name>MCsWhisperModelSelectDialog</name>
    <message>
        <source>Select a Voice to Text Model to download</source>
        <translation>选择要下载的语音转文字模型</translation>
    </message>
    <message>
        <source>Please select a Voice to Text model to download:</source>
        <translation>请选择要下载的语音转文字模型：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>基础</translation>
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
        <translation>麦克风</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>扬声器</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Download failed: </source>
        <translation>下载失败： </translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Download completed! Average speed: %1 KB/s</source>
        <translation>下载完成！平均速度：%1 KB/s</translation>
    </message>
</context>
<context>
    <name>aboutdlg</name>
    <message>
        <source>Contact Us</source>
        <translation>联系我们</translation>
    </message>
    <message>
        <source>About us</source>
        <translation>关于我们</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>Recording made simple for everyone.</source>
        <translation>人人都能轻松录音。</translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation>主页：</translation>
    </message>
    <message>
        <source>Support Center:</source>
        <translation>支持中心：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
