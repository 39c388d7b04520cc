<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Dialog</name>
    <message>
        <source>Batch Rename</source>
        <translation>Batch Rename</translation>
    </message>
    <message>
        <source>Please choose the batch to rename:</source>
        <translation>Please choose the batch to rename:</translation>
    </message>
    <message>
        <source>New Batch Name:</source>
        <translation>New Batch Name:</translation>
    </message>
</context>
<context>
    <name>MCsAudioPlayerDialog</name>
    <message>
        <source>Vasko Audio Player</source>
        <translation>Vasko Audio Player</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>No File</translation>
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
        <translation>Rewind</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Fast Forward</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Playback Speed</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Play Mode</source>
        <translation>Play Mode</translation>
    </message>
    <message>
        <source>Repeat One</source>
        <translation>Repeat One</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>Repeat All</translation>
    </message>
    <message>
        <source>Play All Once</source>
        <translation>Play All Once</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>No subtitle</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>PLAYLIST</translation>
    </message>
    <message>
        <source>Total: 0:00</source>
        <translation>Total: 0:00</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Add Files</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Remove Selected</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>Save List</translation>
    </message>
    <message>
        <source>Load List</source>
        <translation>Load List</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Batch Rename</translation>
    </message>
    <message>
        <source>Edit your recordings: try our free audio editing tools.</source>
        <translation>Edit your recordings: try our free audio editing tools.</translation>
    </message>
    <message>
        <source>Get it</source>
        <translation>Get it</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Failed to play:
%1

Reason:
%2</source>
        <translation>Failed to play:
%1

Reason:
%2</translation>
    </message>
    <message>
        <source>Loading audio files...</source>
        <translation>Loading audio files...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Loading: %1
(%2 / %3)</source>
        <translation>Loading: %1
(%2 / %3)</translation>
    </message>
    <message>
        <source>Add audio files</source>
        <translation>Add audio files</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>All Files (*.*)</translation>
    </message>
    <message>
        <source>[File Error]</source>
        <translation>[File Error]</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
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
        <translation>mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>stereo</translation>
    </message>
    <message>
        <source>%1ch</source>
        <translation>%1ch</translation>
    </message>
    <message>
        <source>No track</source>
        <translation>No track</translation>
    </message>
    <message>
        <source>Failed to open file for writing: %1</source>
        <translation>Failed to open file for writing: %1</translation>
    </message>
    <message>
        <source>Failed to open file for reading: %1</source>
        <translation>Failed to open file for reading: %1</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>Save Playlist</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Text Files (*.txt)</translation>
    </message>
    <message>
        <source>Load Playlist</source>
        <translation>Load Playlist</translation>
    </message>
    <message>
        <source>&amp;Open file folder</source>
        <translation>&amp;Open file folder</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Properties</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>No files available for batch rename.</source>
        <translation>No files available for batch rename.</translation>
    </message>
    <message>
        <source>No file was renamed.</source>
        <translation>No file was renamed.</translation>
    </message>
    <message>
        <source>Invalid website URL.</source>
        <translation>Invalid website URL.</translation>
    </message>
    <message>
        <source>Failed to open website:
%1</source>
        <translation>Failed to open website:
%1</translation>
    </message>
    <message>
        <source>The audio output could not be opened.</source>
        <translation>The audio output could not be opened.</translation>
    </message>
    <message>
        <source>The audio output stopped working.</source>
        <translation>The audio output stopped working.</translation>
    </message>
</context>
<context>
    <name>MCsBatchRenamer</name>
    <message>
        <source>The new name is empty.</source>
        <translation>The new name is empty.</translation>
    </message>
    <message>
        <source>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 already exists</translation>
    </message>
    <message>
        <source>it could not be renamed</source>
        <translation>it could not be renamed</translation>
    </message>
    <message>
        <source>its subtitle could not be renamed</source>
        <translation>its subtitle could not be renamed</translation>
    </message>
    <message>
        <source>renamed, but its subtitle %1 kept its name</source>
        <translation>renamed, but its subtitle %1 kept its name</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) kept their names:</source>
        <translation>
            <numerusform>%n file kept its name:</numerusform>
            <numerusform>%n files kept their names:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsCaptureEndTexts</name>
    <message>
        <source>PC sound capture stopped: the output device was removed</source>
        <translation>PC sound capture stopped: the output device was removed</translation>
    </message>
    <message>
        <source>PC sound capture stopped: the sound server went away</source>
        <translation>PC sound capture stopped: the sound server went away</translation>
    </message>
    <message>
        <source>PC sound capture stopped: reading failed</source>
        <translation>PC sound capture stopped: reading failed</translation>
    </message>
    <message>
        <source>PC sound capture stopped: %1</source>
        <translation>PC sound capture stopped: %1</translation>
    </message>
    <message>
        <source>Cannot capture PC sound: %1</source>
        <translation>Cannot capture PC sound: %1</translation>
    </message>
    <message>
        <source>Microphone capture stopped: %1 is no longer available</source>
        <translation>Microphone capture stopped: %1 is no longer available</translation>
    </message>
    <message>
        <source>Microphone capture stopped: the sound server went away</source>
        <translation>Microphone capture stopped: the sound server went away</translation>
    </message>
    <message>
        <source>Capture stopped: the sound server went away</source>
        <translation>Capture stopped: the sound server went away</translation>
    </message>
</context>
<context>
    <name>MCsFilePropertyDialog</name>
    <message>
        <source>File Properties</source>
        <translation>File Properties</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>File does not exist.</translation>
    </message>
    <message>
        <source>[Basic Information]
</source>
        <translation>[Basic Information]
</translation>
    </message>
    <message>
        <source>File Name: %1
</source>
        <translation>File Name: %1
</translation>
    </message>
    <message>
        <source>Path: %1
</source>
        <translation>Path: %1
</translation>
    </message>
    <message>
        <source>Size: %1 KB
</source>
        <translation>Size: %1 KB
</translation>
    </message>
    <message>
        <source>Created: %1
</source>
        <translation>Created: %1
</translation>
    </message>
    <message>
        <source>Modified: %1
</source>
        <translation>Modified: %1
</translation>
    </message>
    <message>
        <source>[Audio Information]
</source>
        <translation>[Audio Information]
</translation>
    </message>
    <message>
        <source>Duration: %1
</source>
        <translation>Duration: %1
</translation>
    </message>
    <message>
        <source>Bitrate: %1 kbps
</source>
        <translation>Bitrate: %1 kbps
</translation>
    </message>
    <message>
        <source>Sample Rate: %1 Hz
</source>
        <translation>Sample Rate: %1 Hz
</translation>
    </message>
    <message>
        <source>Channels: %1
</source>
        <translation>Channels: %1
</translation>
    </message>
    <message>
        <source>Audio information not available.
</source>
        <translation>Audio information not available.
</translation>
    </message>
</context>
<context>
    <name>MCsLogViewerDialog</name>
    <message>
        <source>Activity Log</source>
        <translation>Activity Log</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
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
        <source>Clear Logs</source>
        <translation>Clear Logs</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all logs? This action cannot be undone.</source>
        <translation>Are you sure you want to clear all logs? This action cannot be undone.</translation>
    </message>
</context>
<context>
    <name>MCsPL_AudioFileAutoEncoder</name>
    <message>
        <source>No encoder found for format %1</source>
        <translation>No encoder found for format %1</translation>
    </message>
    <message>
        <source>Failed to allocate codec context</source>
        <translation>Failed to allocate codec context</translation>
    </message>
    <message>
        <source>Failed to open codec: %1</source>
        <translation>Failed to open codec: %1</translation>
    </message>
    <message>
        <source>Unsupported input sample format</source>
        <translation>Unsupported input sample format</translation>
    </message>
    <message>
        <source>swr init failed</source>
        <translation>swr init failed</translation>
    </message>
    <message>
        <source>av_audio_fifo_alloc failed</source>
        <translation>av_audio_fifo_alloc failed</translation>
    </message>
    <message>
        <source>Failed to allocate output context</source>
        <translation>Failed to allocate output context</translation>
    </message>
    <message>
        <source>Failed to create stream</source>
        <translation>Failed to create stream</translation>
    </message>
    <message>
        <source>Failed to open output file: %1</source>
        <translation>Failed to open output file: %1</translation>
    </message>
    <message>
        <source>Failed to write header</source>
        <translation>Failed to write header</translation>
    </message>
    <message>
        <source>av_samples_alloc failed</source>
        <translation>av_samples_alloc failed</translation>
    </message>
    <message>
        <source>swr_convert failed</source>
        <translation>swr_convert failed</translation>
    </message>
    <message>
        <source>av_audio_fifo_write failed</source>
        <translation>av_audio_fifo_write failed</translation>
    </message>
    <message>
        <source>Failed to allocate audio frame</source>
        <translation>Failed to allocate audio frame</translation>
    </message>
    <message>
        <source>Failed to send audio frame to the encoder: %1</source>
        <translation>Failed to send audio frame to the encoder: %1</translation>
    </message>
    <message>
        <source>Failed to allocate audio packet</source>
        <translation>Failed to allocate audio packet</translation>
    </message>
    <message>
        <source>Failed to receive encoded packet: %1</source>
        <translation>Failed to receive encoded packet: %1</translation>
    </message>
    <message>
        <source>Failed to write audio packet: %1</source>
        <translation>Failed to write audio packet: %1</translation>
    </message>
    <message>
        <source>Session size limit reached.</source>
        <translation>Session size limit reached.</translation>
    </message>
    <message>
        <source>Slice limit reached.</source>
        <translation>Slice limit reached.</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>The file name is too long</source>
        <translation>The file name is too long</translation>
    </message>
</context>
<context>
    <name>MCsPL_ManagerPreprocessor</name>
    <message>
        <source>Recording stopped: reached %1 minute limit</source>
        <translation>Recording stopped: reached %1 minute limit</translation>
    </message>
    <message>
        <source>Recording stopped: silence exceeded %1 seconds</source>
        <translation>Recording stopped: silence exceeded %1 seconds</translation>
    </message>
</context>
<context>
    <name>MCsPurlwavePro</name>
    <message>
        <source>Target output folder is empty!</source>
        <translation>Target output folder is empty!</translation>
    </message>
    <message>
        <source>Target output folder is not accessible:  %1</source>
        <translation>Target output folder is not accessible:  %1</translation>
    </message>
    <message>
        <source>Target output format is empty!</source>
        <translation>Target output format is empty!</translation>
    </message>
    <message>
        <source>Target output format is not supported!</source>
        <translation>Target output format is not supported!</translation>
    </message>
    <message>
        <source>Silent ( &lt; %1)</source>
        <translation>Silent ( &lt; %1)</translation>
    </message>
    <message>
        <source>Mic volume too low</source>
        <translation>Mic volume too low</translation>
    </message>
    <message>
        <source>Mic volume normal</source>
        <translation>Mic volume normal</translation>
    </message>
    <message>
        <source>Vasko Purlwave X</source>
        <translation>Vasko Purlwave X</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The audio devices for the chosen recording mode are missing.</source>
        <translation>The audio devices for the chosen recording mode are missing.</translation>
    </message>
    <message>
        <source>Failed to initialize audio pipeline!</source>
        <translation>Failed to initialize audio pipeline!</translation>
    </message>
    <message>
        <source>start pipeline Manager failed!</source>
        <translation>start pipeline Manager failed!</translation>
    </message>
    <message>
        <source>Recording started in %1.</source>
        <translation>Recording started in %1.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Recording stopped: reached the stop time %1</source>
        <translation>Recording stopped: reached the stop time %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Applying settings, please wait...</source>
        <translation>Applying settings, please wait...</translation>
    </message>
    <message>
        <source>[Unrecognized]</source>
        <translation>[Unrecognized]</translation>
    </message>
    <message>
        <source>Voice-to-Text is not available: %1</source>
        <translation>Voice-to-Text is not available: %1</translation>
    </message>
    <message>
        <source>Display Language</source>
        <translation>Display Language</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>Record From:</translation>
    </message>
    <message>
        <source>Voice to Text :</source>
        <translation>Voice to Text :</translation>
    </message>
    <message>
        <source>show voice to text panel</source>
        <translation>show voice to text panel</translation>
    </message>
    <message>
        <source>PC sounds and Mic</source>
        <translation>PC sounds and Mic</translation>
    </message>
    <message>
        <source>PC sounds</source>
        <translation>PC sounds</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>No auto-recording plan(s)</source>
        <translation>No auto-recording plan(s)</translation>
    </message>
    <message>
        <source>Auto Record</source>
        <translation>Auto Record</translation>
    </message>
    <message>
        <source>Status: None</source>
        <translation>Status: None</translation>
    </message>
    <message>
        <source>Mic:</source>
        <translation>Mic:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Output Format:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Output Directory:</translation>
    </message>
    <message>
        <source>Choose a folder to store the audio files</source>
        <translation>Choose a folder to store the audio files</translation>
    </message>
    <message>
        <source>Open the folder in the file manager</source>
        <translation>Open the folder in the file manager</translation>
    </message>
    <message>
        <source>Audio Player(Play audio files)</source>
        <translation>Audio Player(Play audio files)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>Stop after</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recent</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>No recent activity</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>View All</translation>
    </message>
    <message>
        <source>Click to open Voice-to-Text settings</source>
        <translation>Click to open Voice-to-Text settings</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>The stopping condition has been met, and the recording program has stopped!</source>
        <translation>The stopping condition has been met, and the recording program has stopped!</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>Reason :</translation>
    </message>
    <message>
        <source>The recording stopped because an audio source was lost.</source>
        <translation>The recording stopped because an audio source was lost.</translation>
    </message>
    <message>
        <source>The audio recorded before the loss is kept in the files.</source>
        <translation>The audio recorded before the loss is kept in the files.</translation>
    </message>
    <message>
        <source>The recording was stopped because the program was asked to end (%1).</source>
        <translation>The recording was stopped because the program was asked to end (%1).</translation>
    </message>
    <message>
        <source>The program was asked to end (%1) before the recording started.</source>
        <translation>The program was asked to end (%1) before the recording started.</translation>
    </message>
    <message numerus="yes">
        <source>Recording stopped. %n file(s). Duration %1. Total %2.</source>
        <translation>
            <numerusform>Recording stopped. %n file. Duration %1. Total %2.</numerusform>
            <numerusform>Recording stopped. %n files. Duration %1. Total %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>No audio file was written.</source>
        <translation>No audio file was written.</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Record Paused</source>
        <translation>Record Paused</translation>
    </message>
    <message>
        <source>Failed to launch Scheduler Manager:
%1</source>
        <translation>Failed to launch Scheduler Manager:
%1</translation>
    </message>
    <message>
        <source>Checking schedule...</source>
        <translation>Checking schedule...</translation>
    </message>
    <message>
        <source>Tallowick was not found in the program directory.</source>
        <translation>Tallowick was not found in the program directory.</translation>
    </message>
    <message>
        <source>Failed to create temporary parameter file.</source>
        <translation>Failed to create temporary parameter file.</translation>
    </message>
    <message>
        <source>Launching Scheduler Manager, please wait...</source>
        <translation>Launching Scheduler Manager, please wait...</translation>
    </message>
    <message>
        <source>Failed to check</source>
        <translation>Failed to check</translation>
    </message>
    <message>
        <source>No upcoming tasks in the next 30 minutes.</source>
        <translation>No upcoming tasks in the next 30 minutes.</translation>
    </message>
    <message numerus="yes">
        <source>%n task(s), %1 coming in 30m</source>
        <translation>
            <numerusform>%n task, %1 coming in 30m</numerusform>
            <numerusform>%n tasks, %1 coming in 30m</numerusform>
        </translation>
    </message>
    <message>
        <source>Upcoming in 30 min:</source>
        <translation>Upcoming in 30 min:</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtual</translation>
    </message>
    <message>
        <source>No Audio Source Selected</source>
        <translation>No Audio Source Selected</translation>
    </message>
    <message>
        <source>No audio device available</source>
        <translation>No audio device available</translation>
    </message>
    <message>
        <source>The sound server is not running.</source>
        <translation>The sound server is not running.</translation>
    </message>
    <message>
        <source>Initializing audio devices...</source>
        <translation>Initializing audio devices...</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>Reason:</translation>
    </message>
    <message>
        <source>Switching audio source...</source>
        <translation>Switching audio source...</translation>
    </message>
    <message>
        <source>Failed to switch audio source!</source>
        <translation>Failed to switch audio source!</translation>
    </message>
    <message>
        <source>Restarting audio pipeline...</source>
        <translation>Restarting audio pipeline...</translation>
    </message>
    <message>
        <source>Failed to restart audio pipeline!</source>
        <translation>Failed to restart audio pipeline!</translation>
    </message>
    <message>
        <source>No Audio Device</source>
        <translation>No Audio Device</translation>
    </message>
    <message>
        <source>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</source>
        <translation>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</translation>
    </message>
    <message>
        <source>No Microphone</source>
        <translation>No Microphone</translation>
    </message>
    <message>
        <source>No Output Device</source>
        <translation>No Output Device</translation>
    </message>
    <message>
        <source>Audio Input Devices Changed</source>
        <translation>Audio Input Devices Changed</translation>
    </message>
    <message>
        <source>The list of audio input devices has changed. </source>
        <translation>The list of audio input devices has changed. </translation>
    </message>
    <message>
        <source>If you need to adjust your audio settings, please do so accordingly.</source>
        <translation>If you need to adjust your audio settings, please do so accordingly.</translation>
    </message>
    <message>
        <source>Audio Output Devices Changed</source>
        <translation>Audio Output Devices Changed</translation>
    </message>
    <message>
        <source>The list of audio output devices has changed. </source>
        <translation>The list of audio output devices has changed. </translation>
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
        <translation>Unable to estimate the recording duration.</translation>
    </message>
    <message>
        <source>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</source>
        <translation>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</source>
        <translation>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</source>
        <translation>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</translation>
    </message>
    <message>
        <source>Total duration depends on device sample rate and channels (%1 uncompressed).</source>
        <translation>Total duration depends on device sample rate and channels (%1 uncompressed).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</source>
        <translation>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</source>
        <translation>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</source>
        <translation>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</translation>
    </message>
    <message>
        <source>Total duration depends on audio content and device parameters (%1 lossless).</source>
        <translation>Total duration depends on audio content and device parameters (%1 lossless).</translation>
    </message>
    <message>
        <source>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</source>
        <translation>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</source>
        <translation>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</translation>
    </message>
    <message>
        <source>With the current settings (%1 kbps), each file records about %2.</source>
        <translation>With the current settings (%1 kbps), each file records about %2.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1.</source>
        <translation>Estimated total duration is about %1.</translation>
    </message>
    <message>
        <source>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</source>
        <translation>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</source>
        <translation>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</source>
        <translation>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</translation>
    </message>
    <message>
        <source>Total duration depends on the actual encoded bitrate.</source>
        <translation>Total duration depends on the actual encoded bitrate.</translation>
    </message>
    <message>
        <source>Unable to estimate the file size.</source>
        <translation>Unable to estimate the file size.</translation>
    </message>
    <message>
        <source>The estimated size of each file is about %1.</source>
        <translation>The estimated size of each file is about %1.</translation>
    </message>
    <message>
        <source>The file size depends on device sample rate and channels.</source>
        <translation>The file size depends on device sample rate and channels.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (depending on audio content).</source>
        <translation>The estimated size of each file is approximately %1 to %2 (depending on audio content).</translation>
    </message>
    <message>
        <source>The file size depends on audio content and device parameters.</source>
        <translation>The file size depends on audio content and device parameters.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</source>
        <translation>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2.</source>
        <translation>The estimated size of each file is approximately %1 to %2.</translation>
    </message>
    <message>
        <source>The file size depends on the actual encoded bitrate.</source>
        <translation>The file size depends on the actual encoded bitrate.</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>With the current settings, each file records up to %1.</source>
        <translation>With the current settings, each file records up to %1.</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</source>
        <translation>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</translation>
    </message>
    <message>
        <source>The recording stops when either limit is reached first.</source>
        <translation>The recording stops when either limit is reached first.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Stopping recording processes ... </source>
        <translation>Stopping recording processes ... </translation>
    </message>
    <message>
        <source>Low Microphone Input</source>
        <translation>Low Microphone Input</translation>
    </message>
    <message>
        <source>Volume Note</source>
        <translation>Volume Note</translation>
    </message>
    <message>
        <source>Voice-to-Text Help</source>
        <translation>Voice-to-Text Help</translation>
    </message>
    <message>
        <source>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</source>
        <translation>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</translation>
    </message>
    <message>
        <source>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</source>
        <translation>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</source>
        <translation>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>stereo</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 channels</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz.</source>
        <translation>%1 cannot encode at %2 Hz.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2.</source>
        <translation>%1 cannot encode %2.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2 at %3 Hz %4.</source>
        <translation>%1 cannot encode %2 at %3 Hz %4.</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz %3 (%4).</source>
        <translation>%1 cannot encode at %2 Hz %3 (%4).</translation>
    </message>
    <message>
        <source>Choose other values for this format in the settings.</source>
        <translation>Choose other values for this format in the settings.</translation>
    </message>
    <message>
        <source>A serious error occurred in the processing workflow! The recording has stopped.</source>
        <translation>A serious error occurred in the processing workflow! The recording has stopped.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode does not split recordings: each recording is written to one file. To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>Note: The current splitting mode does not split recordings: each recording is written to one file. To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</translation>
    </message>
    <message>
        <source>The sound server does not answer.</source>
        <translation>The sound server does not answer.</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>Unknown Device</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (missing)</translation>
    </message>
    <message>
        <source>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;%1&quot; mode.</source>
        <translation>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;%1&quot; mode.</translation>
    </message>
    <message>
        <source>No microphone device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>No microphone device was detected. The recording mode will be switched to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;%1&quot; mode.</source>
        <translation>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;%1&quot; mode.</translation>
    </message>
    <message>
        <source>No PC sound output device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>No PC sound output device was detected. The recording mode will be switched to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>Waiting for the sound server...</translation>
    </message>
    <message>
        <source>Waiting for the audio devices...</source>
        <translation>Waiting for the audio devices...</translation>
    </message>
    <message>
        <source>Files kept: %1</source>
        <translation>Files kept: %1</translation>
    </message>
    <message>
        <source>No microphone was found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>No microphone was found at the run&apos;s start: only the PC sound was recorded.</translation>
    </message>
    <message>
        <source>The microphone &quot;%1&quot; was not found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>The microphone &quot;%1&quot; was not found at the run&apos;s start: only the PC sound was recorded.</translation>
    </message>
    <message>
        <source>No PC sound output device was found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>No PC sound output device was found at the run&apos;s start: only the microphone was recorded.</translation>
    </message>
    <message>
        <source>The PC sound output device &quot;%1&quot; was not found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>The PC sound output device &quot;%1&quot; was not found at the run&apos;s start: only the microphone was recorded.</translation>
    </message>
</context>
<context>
    <name>MCsQtDownloader</name>
    <message>
        <source>The download host is not configured. Set the host name in the recorder&apos;s settings file.</source>
        <translation>The download host is not configured. Set the host name in the recorder&apos;s settings file.</translation>
    </message>
    <message>
        <source>The download host &quot;%1&quot; is not configured: it is a placeholder name. Set the real host name in the recorder&apos;s settings file.</source>
        <translation>The download host &quot;%1&quot; is not configured: it is a placeholder name. Set the real host name in the recorder&apos;s settings file.</translation>
    </message>
    <message>
        <source>Only https addresses can be downloaded: %1</source>
        <translation>Only https addresses can be downloaded: %1</translation>
    </message>
    <message>
        <source>Failed to create network request</source>
        <translation>Failed to create network request</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>Download completed successfully</source>
        <translation>Download completed successfully</translation>
    </message>
    <message>
        <source>Too many redirects (limit: %1)</source>
        <translation>Too many redirects (limit: %1)</translation>
    </message>
    <message>
        <source>Redirect to an insecure address refused: %1</source>
        <translation>Redirect to an insecure address refused: %1</translation>
    </message>
    <message>
        <source>Failed to create redirected request</source>
        <translation>Failed to create redirected request</translation>
    </message>
    <message>
        <source>Connection to server timed out (no data for %1 seconds)</source>
        <translation>Connection to server timed out (no data for %1 seconds)</translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation>Unknown network error</translation>
    </message>
    <message>
        <source>Download cancelled by user</source>
        <translation>Download cancelled by user</translation>
    </message>
</context>
<context>
    <name>MCsRecordSettingsDialog</name>
    <message>
        <source>Record Settings</source>
        <translation>Record Settings</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Mixed (Output + Input)</source>
        <translation>Mixed (Output + Input)</translation>
    </message>
    <message>
        <source>Only PC Sound (Output)</source>
        <translation>Only PC Sound (Output)</translation>
    </message>
    <message>
        <source>Only Microphone (Input)</source>
        <translation>Only Microphone (Input)</translation>
    </message>
    <message>
        <source>Adjust the volume ratio</source>
        <translation>Adjust the volume ratio</translation>
    </message>
    <message>
        <source>Adjust the balance between microphone input and PC audio in the final recording.</source>
        <translation>Adjust the balance between microphone input and PC audio in the final recording.</translation>
    </message>
    <message>
        <source>Mic Volume</source>
        <translation>Mic Volume</translation>
    </message>
    <message>
        <source>PC Volume</source>
        <translation>PC Volume</translation>
    </message>
    <message>
        <source>Input Devices (Microphone)</source>
        <translation>Input Devices (Microphone)</translation>
    </message>
    <message>
        <source>Default input: (not detected)</source>
        <translation>Default input: (not detected)</translation>
    </message>
    <message>
        <source>System Playback Devices (Output)</source>
        <translation>System Playback Devices (Output)</translation>
    </message>
    <message>
        <source>Default output: (not detected)</source>
        <translation>Default output: (not detected)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtual</translation>
    </message>
    <message>
        <source>Loading audio devices...</source>
        <translation>Loading audio devices...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>Please Wait</translation>
    </message>
    <message>
        <source>Current OS Default output: %1</source>
        <translation>Current OS Default output: %1</translation>
    </message>
    <message>
        <source>Current OS Default input: %1</source>
        <translation>Current OS Default input: %1</translation>
    </message>
    <message>
        <source>PC audio is louder in the mix.</source>
        <translation>PC audio is louder in the mix.</translation>
    </message>
    <message>
        <source>Balanced mix between microphone and PC audio.</source>
        <translation>Balanced mix between microphone and PC audio.</translation>
    </message>
    <message>
        <source>Microphone is louder in the mix.</source>
        <translation>Microphone is louder in the mix.</translation>
    </message>
    <message>
        <source>The sound server is not running. The devices are listed again as soon as it answers.</source>
        <translation>The sound server is not running. The devices are listed again as soon as it answers.</translation>
    </message>
    <message>
        <source>The sound server does not answer. The devices are listed again as soon as it answers.</source>
        <translation>The sound server does not answer. The devices are listed again as soon as it answers.</translation>
    </message>
</context>
<context>
    <name>MCsScheduledStart</name>
    <message>
        <source>The scheduled recording was not started: %1</source>
        <translation>The scheduled recording was not started: %1</translation>
    </message>
</context>
<context>
    <name>MCsSettingsDialog</name>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Voice Activation System</source>
        <translation>Voice Activation System</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>File Length Limitation</source>
        <translation>File Length Limitation</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>Hotkeys</translation>
    </message>
    <message>
        <source>Voice to Text</source>
        <translation>Voice to Text</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>Record From:</translation>
    </message>
    <message>
        <source>PC Sounds and Microphone</source>
        <translation>PC Sounds and Microphone</translation>
    </message>
    <message>
        <source>PC Sounds</source>
        <translation>PC Sounds</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Audio Settings</translation>
    </message>
    <message>
        <source>enable VBR if supported</source>
        <translation>enable VBR if supported</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Output Format:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Audio Bitrate:</translation>
    </message>
    <message>
        <source>Audio Sample:</source>
        <translation>Audio Sample:</translation>
    </message>
    <message>
        <source>Audio Channels:</source>
        <translation>Audio Channels:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Output Directory:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>Example: %1</translation>
    </message>
    <message>
        <source>Specify prefix for the file name:</source>
        <translation>Specify prefix for the file name:</translation>
    </message>
    <message>
        <source>(Optional)</source>
        <translation>(Optional)</translation>
    </message>
    <message>
        <source>Specify the naming convention:</source>
        <translation>Specify the naming convention:</translation>
    </message>
    <message>
        <source>In file names, / \ : * ? &quot; &lt; &gt; | become &quot;_&quot; and leading dots are dropped.</source>
        <translation>In file names, / \ : * ? &quot; &lt; &gt; | become &quot;_&quot; and leading dots are dropped.</translation>
    </message>
    <message>
        <source>Only the following placeholders are supported:
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
&quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</source>
        <translation>Only the following placeholders are supported:
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
&quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</translation>
    </message>
    <message>
        <source>Silence detection threshold:</source>
        <translation>Silence detection threshold:</translation>
    </message>
    <message>
        <source>It recongnizes input level below the threshold as silence.</source>
        <translation>It recongnizes input level below the threshold as silence.</translation>
    </message>
    <message>
        <source>Refer:</source>
        <translation>Refer:</translation>
    </message>
    <message>
        <source>Very quiet (breathing, whispering)  </source>
        <translation>Very quiet (breathing, whispering)  </translation>
    </message>
    <message>
        <source>Quiet environment (library, soft room tone)  </source>
        <translation>Quiet environment (library, soft room tone)  </translation>
    </message>
    <message>
        <source>Moderate background noise (office, home ambience)  </source>
        <translation>Moderate background noise (office, home ambience)  </translation>
    </message>
    <message>
        <source>Normal conversation level at 1 meter</source>
        <translation>Normal conversation level at 1 meter</translation>
    </message>
    <message>
        <source>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</source>
        <translation>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</translation>
    </message>
    <message>
        <source>Start/Pause Mode</source>
        <translation>Start/Pause Mode</translation>
    </message>
    <message>
        <source>Pause recording after</source>
        <translation>Pause recording after</translation>
    </message>
    <message>
        <source>seconds of silence. </source>
        <translation>seconds of silence. </translation>
    </message>
    <message>
        <source>Continue recording(write sound data to current file) when sound are detected.</source>
        <translation>Continue recording(write sound data to current file) when sound are detected.</translation>
    </message>
    <message>
        <source>Start a new recording(write sound data to new file) when sound are detected.</source>
        <translation>Start a new recording(write sound data to new file) when sound are detected.</translation>
    </message>
    <message>
        <source>Stop recording after</source>
        <translation>Stop recording after</translation>
    </message>
    <message>
        <source>seconds of silence.</source>
        <translation>seconds of silence.</translation>
    </message>
    <message>
        <source>Noise suppression mode</source>
        <translation>Noise suppression mode</translation>
    </message>
    <message>
        <source>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</source>
        <translation>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</translation>
    </message>
    <message>
        <source>Volume Gain:</source>
        <translation>Volume Gain:</translation>
    </message>
    <message>
        <source>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</source>
        <translation>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation>Limitation type</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>FLL mode</source>
        <translation>FLL mode</translation>
    </message>
    <message>
        <source>Create a new file when the limit is reached.</source>
        <translation>Create a new file when the limit is reached.</translation>
    </message>
    <message>
        <source>Stop recording when the limit is reached.</source>
        <translation>Stop recording when the limit is reached.</translation>
    </message>
    <message>
        <source>Limit total output size per recording process.</source>
        <translation>Limit total output size per recording process.</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Once reach the limitation, the record process will be stopped.</source>
        <translation>Once reach the limitation, the record process will be stopped.</translation>
    </message>
    <message>
        <source>Start / Stop:</source>
        <translation>Start / Stop:</translation>
    </message>
    <message>
        <source>Enable Voice to Text</source>
        <translation>Enable Voice to Text</translation>
    </message>
    <message>
        <source>Voice to Text is disabled.</source>
        <translation>Voice to Text is disabled.</translation>
    </message>
    <message>
        <source>Voice to Text Settings</source>
        <translation>Voice to Text Settings</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>Download...</translation>
    </message>
    <message>
        <source>Download a model from the official repository</source>
        <translation>Download a model from the official repository</translation>
    </message>
    <message>
        <source>Enable Flash Attention (requires compatible GPU)</source>
        <translation>Enable Flash Attention (requires compatible GPU)</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>GPU Device:</source>
        <translation>GPU Device:</translation>
    </message>
    <message>
        <source>No-Speech Filter Threshold : </source>
        <translation>No-Speech Filter Threshold : </translation>
    </message>
    <message>
        <source>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</source>
        <translation>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>(determined by sample rate)</source>
        <translation>(determined by sample rate)</translation>
    </message>
    <message>
        <source>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</source>
        <translation>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</translation>
    </message>
    <message>
        <source>(lossless, varies by content)</source>
        <translation>(lossless, varies by content)</translation>
    </message>
    <message>
        <source>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</source>
        <translation>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</translation>
    </message>
    <message>
        <source> (Mono)</source>
        <translation> (Mono)</translation>
    </message>
    <message>
        <source> (Stereo)</source>
        <translation> (Stereo)</translation>
    </message>
    <message>
        <source>What is VBR?</source>
        <translation>What is VBR?</translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</source>
        <translation>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Select Output Directory</translation>
    </message>
    <message>
        <source>(No controller available)</source>
        <translation>(No controller available)</translation>
    </message>
    <message>
        <source>(No models found)</source>
        <translation>(No models found)</translation>
    </message>
    <message>
        <source>No GPU devices found</source>
        <translation>No GPU devices found</translation>
    </message>
    <message>
        <source>(None) - %1</source>
        <translation>(None) - %1</translation>
    </message>
    <message>
        <source> (not supported by model)</source>
        <translation> (not supported by model)</translation>
    </message>
    <message>
        <source>Model and system configuration are compatible.</source>
        <translation>Model and system configuration are compatible.</translation>
    </message>
    <message>
        <source>Cannot enable: No model available. Please download a model first.</source>
        <translation>Cannot enable: No model available. Please download a model first.</translation>
    </message>
    <message>
        <source>Voice to Text is enabled.</source>
        <translation>Voice to Text is enabled.</translation>
    </message>
    <message>
        <source>Warning: No GPU device found. Running on CPU may be very slow.</source>
        <translation>Warning: No GPU device found. Running on CPU may be very slow.</translation>
    </message>
    <message>
        <source>Downloading model meta, please wait...</source>
        <translation>Downloading model meta, please wait...</translation>
    </message>
    <message>
        <source>Cannot open meta file for reading.</source>
        <translation>Cannot open meta file for reading.</translation>
    </message>
    <message>
        <source>Cannot download meta file: </source>
        <translation>Cannot download meta file: </translation>
    </message>
    <message>
        <source>Invalid meta file format.</source>
        <translation>Invalid meta file format.</translation>
    </message>
    <message>
        <source>No models available for download. Please contact support agents.</source>
        <translation>No models available for download. Please contact support agents.</translation>
    </message>
    <message>
        <source>Invalid model selection.</source>
        <translation>Invalid model selection.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is already downloaded at:
%2</source>
        <translation>The model &quot;%1&quot; is already downloaded at:
%2</translation>
    </message>
    <message>
        <source>Downloading files...</source>
        <translation>Downloading files...</translation>
    </message>
    <message>
        <source>Downloading model file...
You may cancel and resume later.</source>
        <translation>Downloading model file...
You may cancel and resume later.</translation>
    </message>
    <message>
        <source>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</source>
        <translation>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</translation>
    </message>
    <message>
        <source>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</source>
        <translation>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</translation>
    </message>
    <message>
        <source>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</source>
        <translation>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</translation>
    </message>
    <message>
        <source>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</source>
        <translation>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</translation>
    </message>
    <message>
        <source>Voice to Text: No model selected. Please select a model or disable the feature.</source>
        <translation>Voice to Text: No model selected. Please select a model or disable the feature.</translation>
    </message>
    <message>
        <source>Voice to Text: %1</source>
        <translation>Voice to Text: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>Output directory does not exist: %1</source>
        <translation>Output directory does not exist: %1</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Validation Error</translation>
    </message>
    <message>
        <source>Voice-to-Text language is not selected or invalid.</source>
        <translation>Voice-to-Text language is not selected or invalid.</translation>
    </message>
    <message>
        <source>Voice-to-Text model path is empty.</source>
        <translation>Voice-to-Text model path is empty.</translation>
    </message>
    <message>
        <source>Voice-to-Text model file does not exist.</source>
        <translation>Voice-to-Text model file does not exist.</translation>
    </message>
    <message>
        <source>Selected GPU device ID (%1) is invalid. Total available devices: %2.</source>
        <translation>Selected GPU device ID (%1) is invalid. Total available devices: %2.</translation>
    </message>
    <message>
        <source>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</source>
        <translation>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</translation>
    </message>
    <message>
        <source>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</source>
        <translation>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</translation>
    </message>
    <message>
        <source>Downloaded file not found: </source>
        <translation>Downloaded file not found: </translation>
    </message>
    <message>
        <source>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</source>
        <translation>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</translation>
    </message>
    <message>
        <source>Failed to move downloaded file to target location.</source>
        <translation>Failed to move downloaded file to target location.</translation>
    </message>
    <message>
        <source>Voice-to-Text model file cannot be read as a whisper model.</source>
        <translation>Voice-to-Text model file cannot be read as a whisper model.</translation>
    </message>
</context>
<context>
    <name>MCsSubtitlePanel</name>
    <message>
        <source>Live Subtitles</source>
        <translation>Live Subtitles</translation>
    </message>
    <message>
        <source>Auto-scroll to latest subtitles</source>
        <translation>Auto-scroll to latest subtitles</translation>
    </message>
    <message>
        <source>Copy all subtitles to clipboard</source>
        <translation>Copy all subtitles to clipboard</translation>
    </message>
    <message>
        <source>Clear all subtitles</source>
        <translation>Clear all subtitles</translation>
    </message>
    <message>
        <source>Close panel</source>
        <translation>Close panel</translation>
    </message>
    <message>
        <source>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</source>
        <translation>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>Scroll Up One Line</source>
        <translation>Scroll Up One Line</translation>
    </message>
    <message>
        <source>Scroll Down One Line</source>
        <translation>Scroll Down One Line</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>Include timestamps when saving</source>
        <translation>Include timestamps when saving</translation>
    </message>
    <message>
        <source>Save TXT</source>
        <translation>Save TXT</translation>
    </message>
    <message>
        <source>Save SRT</source>
        <translation>Save SRT</translation>
    </message>
    <message>
        <source>Save DOCX</source>
        <translation>Save DOCX</translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation>Cannot write to file: %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>No subtitle data available.</source>
        <translation>No subtitle data available.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Save as TXT</source>
        <translation>Save as TXT</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Text Files (*.txt)</translation>
    </message>
    <message>
        <source>TXT file saved to:
%1</source>
        <translation>TXT file saved to:
%1</translation>
    </message>
    <message>
        <source>Save as SRT</source>
        <translation>Save as SRT</translation>
    </message>
    <message>
        <source>SRT Subtitle Files (*.srt)</source>
        <translation>SRT Subtitle Files (*.srt)</translation>
    </message>
    <message>
        <source>SRT file saved to:
%1</source>
        <translation>SRT file saved to:
%1</translation>
    </message>
    <message>
        <source>Save as DOCX</source>
        <translation>Save as DOCX</translation>
    </message>
    <message>
        <source>DOCX Files (*.docx)</source>
        <translation>DOCX Files (*.docx)</translation>
    </message>
    <message>
        <source>DOCX file saved to:
%1</source>
        <translation>DOCX file saved to:
%1</translation>
    </message>
</context>
<context>
    <name>MCsUserOpLogManager</name>
    <message>
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>%n day ago</numerusform>
            <numerusform>%n days ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>%n hour ago</numerusform>
            <numerusform>%n hours ago</numerusform>
        </translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Just now</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>%n minute ago</numerusform>
            <numerusform>%n minutes ago</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsVoiceToTextLink</name>
    <message>
        <source>Voice-to-Text Initialization Failed</source>
        <translation>Voice-to-Text Initialization Failed</translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed! Reason:
</source>
        <translation>Voice-to-Text Initialization Failed! Reason:
</translation>
    </message>
    <message>
        <source>Initializing Voice-to-Text model, please wait...</source>
        <translation>Initializing Voice-to-Text model, please wait...</translation>
    </message>
    <message>
        <source>Closing Voice to Text engine, please wait...</source>
        <translation>Closing Voice to Text engine, please wait...</translation>
    </message>
</context>
<context>
    <name>MCsWhisperModelSelectDialog</name>
    <message>
        <source>Select a Voice to Text Model to download</source>
        <translation>Select a Voice to Text Model to download</translation>
    </message>
    <message>
        <source>Please select a Voice to Text model to download:</source>
        <translation>Please select a Voice to Text model to download:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Best</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mic</source>
        <translation>Mic</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Download failed: </source>
        <translation>Download failed: </translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Download completed! Average speed: %1 KB/s</source>
        <translation>Download completed! Average speed: %1 KB/s</translation>
    </message>
</context>
<context>
    <name>aboutdlg</name>
    <message>
        <source>About us</source>
        <translation>About us</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Recording made simple for everyone.</source>
        <translation>Recording made simple for everyone.</translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation>Home Page:</translation>
    </message>
    <message>
        <source>Support Center:</source>
        <translation>Support Center:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Contact Us</translation>
    </message>
</context>
</TS>
