<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Dialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose the batch to rename:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Batch Name:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCsAudioPlayerDialog</name>
    <message>
        <source>Vasko Audio Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No supported audio output format found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to play:
%1

Reason:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading audio files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading: %1
(%2 / %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add audio files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[File Error]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1ch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total: 0:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open file for writing: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open file for reading: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open file folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files available for batch rename.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file was renamed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid website URL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open website:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-- kbps | -- kHz | --</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat One</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play All Once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation type="unfinished">全部清除</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit your recordings: try our free audio editing tools.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCsBatchRenamer</name>
    <message>
        <source>The new name is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be renamed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its subtitle could not be renamed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>renamed, but its subtitle %1 kept its name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) kept their names:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsFilePropertyDialog</name>
    <message>
        <source>File Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Basic Information]
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size: %1 KB
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Audio Information]
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate: %1 kbps
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample Rate: %1 Hz
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio information not available.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCsPL_AudioFileAutoEncoder</name>
    <message>
        <source>Session size limit reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No encoder found for format %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to allocate codec context</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open codec: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported input sample format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>swr init failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>av_audio_fifo_alloc failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open output file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to allocate output context</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>av_samples_alloc failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>swr_convert failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>av_audio_fifo_write failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to allocate audio frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to send audio frame to the encoder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to allocate audio packet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to receive encoded packet: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write audio packet: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slice limit reached.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCsPL_ManagerPreprocessor</name>
    <message>
        <source>Recording stopped: reached %1 minute limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stopped: silence exceeded %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCsPurlwavePro</name>
    <message>
        <source>Vasko Purlwave X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to open Voice-to-Text settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target output folder is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target output folder is not accessible:  %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The audio devices for the chosen recording mode are missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target output format is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target output format is not supported!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to initialize audio pipeline!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start pipeline Manager failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording started in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stopping condition has been met, and the recording program has stopped!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A serious error occurred in the processing workflow!  The program cannot continue running. Please try restarting or updating the software to resolve this issue!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping recording processes ... </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording was stopped because the program was asked to end (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program was asked to end (%1) before the recording started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No audio file was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stopped. %1 files. Duration %2. Total %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording stopped because an audio source was lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The audio recorded before the loss is kept in the files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing audio devices...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Audio Source Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switching audio source...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to switch audio source!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restarting audio pipeline...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to restart audio pipeline!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applying settings, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Unrecognized]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Audio Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;PC Sounds Only&quot; mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Output Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;Microphone Only&quot; mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No microphone device was detected. The recording mode will be switched to &quot;PC Sounds Only&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No PC sound output device was detected. The recording mode will be switched to &quot;Microphone Only&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Input Devices Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of audio input devices has changed. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you need to adjust your audio settings, please do so accordingly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Output Devices Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of audio output devices has changed. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low Microphone Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice-to-Text Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking schedule...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No auto-recording plan(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No upcoming tasks in the next 30 minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 tasks, %2 coming in 30m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upcoming in 30 min:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallowick was not found in the program directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create temporary parameter file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launching Scheduler Manager, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to launch Scheduler Manager:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silent ( &lt; %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic volume too low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic volume normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice-to-Text is not available: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice-to-Text GPU Backend Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed! Reason:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model file not found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice to Text :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show voice to text panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC sounds and Mic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC sounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder to store the audio files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the folder in Windows Explorer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Player(Play audio files)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1~%2 kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to estimate the recording duration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total duration depends on device sample rate and channels (%1 uncompressed).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total duration depends on audio content and device parameters (%1 lossless).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the current settings (%1 kbps), each file records about %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated total duration is about %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total duration depends on the actual encoded bitrate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to estimate the file size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The estimated size of each file is about %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file size depends on device sample rate and channels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (depending on audio content).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file size depends on audio content and device parameters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file size depends on the actual encoded bitrate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the current settings, each file records up to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording stops when either limit is reached first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCsQtDownloader</name>
    <message>
        <source>Only https addresses can be downloaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create network request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download completed successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many redirects (limit: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redirect to an insecure address refused: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create redirected request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to server timed out (no data for %1 seconds)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download cancelled by user</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCsRecordSettingsDialog</name>
    <message>
        <source>Virtual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixed (Output + Input)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only PC Sound (Output)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only Microphone (Input)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust the volume ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust the balance between microphone input and PC audio in the final recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Devices (Microphone)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default input: (not detected)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Playback Devices (Output)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default output: (not detected)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading audio devices...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current OS Default output: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current OS Default input: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC audio is louder in the mix.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balanced mix between microphone and PC audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone is louder in the mix.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCsSettingsDialog</name>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice Activation System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Length Limitation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice to Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC Sounds and Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC Sounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enable VBR if supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Sample:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Channels:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Example: D:[2025-12-08][11-05-54].mp3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify prefix for the file name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the naming convention:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the following placeholders are supported: 
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
 &quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silence detection threshold:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It recongnizes input level below the threshold as silence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very quiet (breathing, whispering)  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quiet environment (library, soft room tone)  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moderate background noise (office, home ambience)  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal conversation level at 1 meter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start/Pause Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause recording after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds of silence. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue recording(write sound data to current file) when sound are detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start a new recording(write sound data to new file) when sound are detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop recording after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds of silence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise suppression mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume Gain:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLL mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new file when the limit is reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop recording when the limit is reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit total output size per recording process.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Once reach the limitation, the record process will be stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start / Stop:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Voice to Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice to Text is disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice to Text Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download a model from the official repository</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Flash Attention (requires compatible GPU)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPU Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No-Speech Filter Threshold : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(determined by sample rate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(lossless, varies by content)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Mono)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Stereo)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is VBR?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(No controller available)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(No models found)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No GPU devices found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(None) - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (not supported by model)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model and system configuration are compatible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot enable: No model available. Please download a model first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice to Text is enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: No GPU device found. Running on CPU may be very slow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading model meta, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open meta file for reading.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot download meta file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid meta file format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No models available for download. Please contact support agents.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid model selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is already downloaded at:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading model file...
You may cancel and resume later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice to Text: No model selected. Please select a model or disable the feature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice to Text: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output directory does not exist: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice-to-Text language is not selected or invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice-to-Text model path is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice-to-Text model file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected GPU device ID (%1) is invalid. Total available devices: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded file not found: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to move downloaded file to target location.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCsSubtitlePanel</name>
    <message>
        <source>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live Subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-scroll to latest subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy all subtitles to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Up One Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Down One Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include timestamps when saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save TXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save SRT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save DOCX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No subtitle data available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as TXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TXT file saved to:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as SRT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SRT Subtitle Files (*.srt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SRT file saved to:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as DOCX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DOCX Files (*.docx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DOCX file saved to:
%1</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 days ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hours ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Just now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 minutes ago</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCsWhisperModelSelectDialog</name>
    <message>
        <source>Select a Voice to Text Model to download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a Voice to Text model to download:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished">成功</translation>
    </message>
    <message>
        <source>Download completed! Average speed: %1 KB/s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
