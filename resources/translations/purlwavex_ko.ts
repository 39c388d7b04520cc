<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>Dialog</name>
    <message>
        <source>Batch Rename</source>
        <translation>일괄 이름 바꾸기</translation>
    </message>
    <message>
        <source>Please choose the batch to rename:</source>
        <translation>이름을 바꿀 배치를 선택하세요:</translation>
    </message>
    <message>
        <source>New Batch Name:</source>
        <translation>새 배치 이름:</translation>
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
        <translation>오류</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>자막 없음</translation>
    </message>
    <message>
        <source>Failed to play:
%1

Reason:
%2</source>
        <translation>재생하지 못했습니다:
%1

이유:
%2</translation>
    </message>
    <message>
        <source>Loading audio files...</source>
        <translation>오디오 파일을 불러오는 중...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Loading: %1
(%2 / %3)</source>
        <translation>불러오는 중: %1
(%2 / %3)</translation>
    </message>
    <message>
        <source>Add audio files</source>
        <translation>오디오 파일 추가</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>모든 파일 (*.*)</translation>
    </message>
    <message>
        <source>[File Error]</source>
        <translation>[파일 오류]</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>합계: %1</translation>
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
        <translation>모노</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>스테레오</translation>
    </message>
    <message>
        <source>%1ch</source>
        <translation>%1채널</translation>
    </message>
    <message>
        <source>No track</source>
        <translation>트랙 없음</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>파일 없음</translation>
    </message>
    <message>
        <source>Total: 0:00</source>
        <translation>합계: 0:00</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>Failed to open file for writing: %1</source>
        <translation>쓰기용으로 파일을 열지 못했습니다: %1</translation>
    </message>
    <message>
        <source>Failed to open file for reading: %1</source>
        <translation>읽기용으로 파일을 열지 못했습니다: %1</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>재생 목록 저장</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>텍스트 파일 (*.txt)</translation>
    </message>
    <message>
        <source>Load Playlist</source>
        <translation>재생 목록 불러오기</translation>
    </message>
    <message>
        <source>&amp;Open file folder</source>
        <translation>파일 위치 열기(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>속성(&amp;P)</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>No files available for batch rename.</source>
        <translation>일괄 이름 바꾸기를 할 파일이 없습니다.</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>일괄 이름 바꾸기</translation>
    </message>
    <message>
        <source>No file was renamed.</source>
        <translation>이름이 바뀐 파일이 없습니다.</translation>
    </message>
    <message>
        <source>Invalid website URL.</source>
        <translation>웹사이트 URL이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>Failed to open website:
%1</source>
        <translation>웹사이트를 열지 못했습니다:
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
        <translation>되감기</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>빨리 감기</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>재생 속도</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>정지</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>Repeat One</source>
        <translation>한 곡 반복</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>전체 반복</translation>
    </message>
    <message>
        <source>Play All Once</source>
        <translation>전체 한 번 재생</translation>
    </message>
    <message>
        <source>Play Mode</source>
        <translation>재생 모드</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>재생 목록</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>파일 추가</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>선택 항목 제거</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>모두 지우기</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>목록 저장</translation>
    </message>
    <message>
        <source>Load List</source>
        <translation>목록 불러오기</translation>
    </message>
    <message>
        <source>Edit your recordings: try our free audio editing tools.</source>
        <translation>녹음을 편집하세요: 무료 오디오 편집 도구를 사용해 보세요.</translation>
    </message>
    <message>
        <source>Get it</source>
        <translation>받기</translation>
    </message>
    <message>
        <source>The audio output could not be opened.</source>
        <translation>오디오 출력을 열 수 없습니다.</translation>
    </message>
    <message>
        <source>The audio output stopped working.</source>
        <translation>오디오 출력이 작동을 멈췄습니다.</translation>
    </message>
</context>
<context>
    <name>MCsBatchRenamer</name>
    <message>
        <source>The new name is empty.</source>
        <translation>새 이름이 비어 있습니다.</translation>
    </message>
    <message>
        <source>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation>새 이름에는 &quot;/&quot;, &quot;\&quot; 또는 &quot;..&quot;을(를) 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1이(가) 이미 있습니다</translation>
    </message>
    <message>
        <source>it could not be renamed</source>
        <translation>이름을 바꿀 수 없습니다</translation>
    </message>
    <message>
        <source>its subtitle could not be renamed</source>
        <translation>자막 이름을 바꿀 수 없습니다</translation>
    </message>
    <message>
        <source>renamed, but its subtitle %1 kept its name</source>
        <translation>이름은 바뀌었지만 자막 %1의 이름은 그대로입니다</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) kept their names:</source>
        <translation>
            <numerusform>파일 %n개의 이름이 바뀌지 않았습니다:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsCaptureEndTexts</name>
    <message>
        <source>PC sound capture stopped: the output device was removed</source>
        <translation>PC 사운드 캡처 중지됨: 출력 장치가 제거되었습니다</translation>
    </message>
    <message>
        <source>PC sound capture stopped: the sound server went away</source>
        <translation>PC 사운드 캡처 중지됨: 사운드 서버와의 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>PC sound capture stopped: reading failed</source>
        <translation>PC 사운드 캡처 중지됨: 읽기 실패</translation>
    </message>
    <message>
        <source>PC sound capture stopped: %1</source>
        <translation>PC 사운드 캡처 중지됨: %1</translation>
    </message>
    <message>
        <source>Cannot capture PC sound: %1</source>
        <translation>PC 사운드를 캡처할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>Microphone capture stopped: %1 is no longer available</source>
        <translation>마이크 캡처 중지됨: %1을(를) 더 이상 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>Microphone capture stopped: the sound server went away</source>
        <translation>마이크 캡처 중지됨: 사운드 서버와의 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>Capture stopped: the sound server went away</source>
        <translation>캡처 중지됨: 사운드 서버와의 연결이 끊어졌습니다</translation>
    </message>
</context>
<context>
    <name>MCsFilePropertyDialog</name>
    <message>
        <source>File Properties</source>
        <translation>파일 속성</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>파일이 없습니다.</translation>
    </message>
    <message>
        <source>[Basic Information]
</source>
        <translation>[기본 정보]
</translation>
    </message>
    <message>
        <source>File Name: %1
</source>
        <translation>파일 이름: %1
</translation>
    </message>
    <message>
        <source>Path: %1
</source>
        <translation>경로: %1
</translation>
    </message>
    <message>
        <source>Size: %1 KB
</source>
        <translation>크기: %1 KB
</translation>
    </message>
    <message>
        <source>Created: %1
</source>
        <translation>만든 날짜: %1
</translation>
    </message>
    <message>
        <source>Modified: %1
</source>
        <translation>수정한 날짜: %1
</translation>
    </message>
    <message>
        <source>[Audio Information]
</source>
        <translation>[오디오 정보]
</translation>
    </message>
    <message>
        <source>Duration: %1
</source>
        <translation>길이: %1
</translation>
    </message>
    <message>
        <source>Bitrate: %1 kbps
</source>
        <translation>비트 전송률: %1 kbps
</translation>
    </message>
    <message>
        <source>Sample Rate: %1 Hz
</source>
        <translation>샘플 레이트: %1 Hz
</translation>
    </message>
    <message>
        <source>Channels: %1
</source>
        <translation>채널: %1
</translation>
    </message>
    <message>
        <source>Audio information not available.
</source>
        <translation>오디오 정보를 사용할 수 없습니다.
</translation>
    </message>
</context>
<context>
    <name>MCsLogViewerDialog</name>
    <message>
        <source>Activity Log</source>
        <translation>활동 로그</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>모두 지우기</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>성공</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>실패</translation>
    </message>
    <message>
        <source>Clear Logs</source>
        <translation>로그 지우기</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all logs? This action cannot be undone.</source>
        <translation>모든 로그를 지우시겠습니까? 이 작업은 되돌릴 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>MCsPL_AudioFileAutoEncoder</name>
    <message>
        <source>Session size limit reached.</source>
        <translation>세션 크기 제한에 도달했습니다.</translation>
    </message>
    <message>
        <source>No encoder found for format %1</source>
        <translation>%1 형식의 인코더를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>Failed to allocate codec context</source>
        <translation>코덱 컨텍스트를 할당하지 못했습니다</translation>
    </message>
    <message>
        <source>Failed to open codec: %1</source>
        <translation>코덱을 열지 못했습니다: %1</translation>
    </message>
    <message>
        <source>Unsupported input sample format</source>
        <translation>지원되지 않는 입력 샘플 형식입니다</translation>
    </message>
    <message>
        <source>swr init failed</source>
        <translation>swr 초기화에 실패했습니다</translation>
    </message>
    <message>
        <source>av_audio_fifo_alloc failed</source>
        <translation>av_audio_fifo_alloc에 실패했습니다</translation>
    </message>
    <message>
        <source>Failed to open output file: %1</source>
        <translation>출력 파일을 열지 못했습니다: %1</translation>
    </message>
    <message>
        <source>Failed to allocate output context</source>
        <translation>출력 컨텍스트를 할당하지 못했습니다</translation>
    </message>
    <message>
        <source>Failed to create stream</source>
        <translation>스트림을 만들지 못했습니다</translation>
    </message>
    <message>
        <source>Failed to write header</source>
        <translation>헤더를 쓰지 못했습니다</translation>
    </message>
    <message>
        <source>av_samples_alloc failed</source>
        <translation>av_samples_alloc에 실패했습니다</translation>
    </message>
    <message>
        <source>swr_convert failed</source>
        <translation>swr_convert에 실패했습니다</translation>
    </message>
    <message>
        <source>av_audio_fifo_write failed</source>
        <translation>av_audio_fifo_write에 실패했습니다</translation>
    </message>
    <message>
        <source>Failed to allocate audio frame</source>
        <translation>오디오 프레임을 할당하지 못했습니다</translation>
    </message>
    <message>
        <source>Failed to send audio frame to the encoder: %1</source>
        <translation>오디오 프레임을 인코더로 보내지 못했습니다: %1</translation>
    </message>
    <message>
        <source>Failed to allocate audio packet</source>
        <translation>오디오 패킷을 할당하지 못했습니다</translation>
    </message>
    <message>
        <source>Failed to receive encoded packet: %1</source>
        <translation>인코딩된 패킷을 받지 못했습니다: %1</translation>
    </message>
    <message>
        <source>Failed to write audio packet: %1</source>
        <translation>오디오 패킷을 쓰지 못했습니다: %1</translation>
    </message>
    <message>
        <source>Slice limit reached.</source>
        <translation>분할 제한에 도달했습니다.</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>디스크가 가득 찼습니다</translation>
    </message>
    <message>
        <source>The file name is too long</source>
        <translation>파일 이름이 너무 깁니다</translation>
    </message>
</context>
<context>
    <name>MCsPL_ManagerPreprocessor</name>
    <message>
        <source>Recording stopped: reached %1 minute limit</source>
        <translation>녹음이 중지됨: %1분 제한에 도달했습니다</translation>
    </message>
    <message>
        <source>Recording stopped: silence exceeded %1 seconds</source>
        <translation>녹음이 중지됨: 무음이 %1초를 넘었습니다</translation>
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
        <translation>다시 시작</translation>
    </message>
    <message>
        <source>Click to open Voice-to-Text settings</source>
        <translation>음성-텍스트 변환 설정을 열려면 클릭하세요</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>일시 정지됨</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>녹음 중</translation>
    </message>
    <message>
        <source>Record Paused</source>
        <translation>녹음 일시 정지됨</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>Target output folder is empty!</source>
        <translation>대상 출력 폴더가 비어 있습니다!</translation>
    </message>
    <message>
        <source>Target output folder is not accessible:  %1</source>
        <translation>대상 출력 폴더에 액세스할 수 없습니다:  %1</translation>
    </message>
    <message>
        <source>The audio devices for the chosen recording mode are missing.</source>
        <translation>선택한 녹음 모드에 필요한 오디오 장치가 없습니다.</translation>
    </message>
    <message>
        <source>Target output format is empty!</source>
        <translation>대상 출력 형식이 비어 있습니다!</translation>
    </message>
    <message>
        <source>Target output format is not supported!</source>
        <translation>대상 출력 형식이 지원되지 않습니다!</translation>
    </message>
    <message>
        <source>Failed to initialize audio pipeline!</source>
        <translation>오디오 파이프라인을 초기화하지 못했습니다!</translation>
    </message>
    <message>
        <source>start pipeline Manager failed!</source>
        <translation>파이프라인 관리자를 시작하지 못했습니다!</translation>
    </message>
    <message>
        <source>Recording started in %1.</source>
        <translation>녹음을 시작했습니다(저장 위치: %1).</translation>
    </message>
    <message>
        <source>The stopping condition has been met, and the recording program has stopped!</source>
        <translation>중지 조건이 충족되어 녹음 프로그램이 중지되었습니다!</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>이유:</translation>
    </message>
    <message>
        <source>Stopping recording processes ... </source>
        <translation>녹음 프로세스를 중지하는 중... </translation>
    </message>
    <message>
        <source>The recording was stopped because the program was asked to end (%1).</source>
        <translation>프로그램 종료 요청(%1)으로 녹음이 중지되었습니다.</translation>
    </message>
    <message>
        <source>The program was asked to end (%1) before the recording started.</source>
        <translation>녹음이 시작되기 전에 프로그램 종료가 요청되었습니다(%1).</translation>
    </message>
    <message>
        <source>No audio file was written.</source>
        <translation>기록된 오디오 파일이 없습니다.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>The recording stopped because an audio source was lost.</source>
        <translation>오디오 소스가 끊어져 녹음이 중지되었습니다.</translation>
    </message>
    <message>
        <source>The audio recorded before the loss is kept in the files.</source>
        <translation>끊어지기 전까지 녹음된 오디오는 파일에 보존됩니다.</translation>
    </message>
    <message>
        <source>Initializing audio devices...</source>
        <translation>오디오 장치를 초기화하는 중...</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>가상</translation>
    </message>
    <message>
        <source>No Audio Source Selected</source>
        <translation>선택된 오디오 소스 없음</translation>
    </message>
    <message>
        <source>No audio device available</source>
        <translation>사용 가능한 오디오 장치가 없습니다</translation>
    </message>
    <message>
        <source>The sound server is not running.</source>
        <translation>사운드 서버가 실행되고 있지 않습니다.</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>이유:</translation>
    </message>
    <message>
        <source>Switching audio source...</source>
        <translation>오디오 소스를 전환하는 중...</translation>
    </message>
    <message>
        <source>Failed to switch audio source!</source>
        <translation>오디오 소스를 전환하지 못했습니다!</translation>
    </message>
    <message>
        <source>Restarting audio pipeline...</source>
        <translation>오디오 파이프라인을 다시 시작하는 중...</translation>
    </message>
    <message>
        <source>Failed to restart audio pipeline!</source>
        <translation>오디오 파이프라인을 다시 시작하지 못했습니다!</translation>
    </message>
    <message>
        <source>Applying settings, please wait...</source>
        <translation>설정을 적용하는 중입니다. 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>[Unrecognized]</source>
        <translation>[인식 불가]</translation>
    </message>
    <message>
        <source>No Audio Device</source>
        <translation>오디오 장치 없음</translation>
    </message>
    <message>
        <source>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</source>
        <translation>오디오 입력(마이크) 또는 출력(PC 사운드) 장치가 감지되지 않았습니다.
오디오 장치를 연결한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>No Microphone</source>
        <translation>마이크 없음</translation>
    </message>
    <message>
        <source>No Output Device</source>
        <translation>출력 장치 없음</translation>
    </message>
    <message>
        <source>Audio Input Devices Changed</source>
        <translation>오디오 입력 장치 변경됨</translation>
    </message>
    <message>
        <source>The list of audio input devices has changed. </source>
        <translation>오디오 입력 장치 목록이 변경되었습니다. </translation>
    </message>
    <message>
        <source>If you need to adjust your audio settings, please do so accordingly.</source>
        <translation>필요하면 오디오 설정을 그에 맞게 조정하세요.</translation>
    </message>
    <message>
        <source>Audio Output Devices Changed</source>
        <translation>오디오 출력 장치 변경됨</translation>
    </message>
    <message>
        <source>The list of audio output devices has changed. </source>
        <translation>오디오 출력 장치 목록이 변경되었습니다. </translation>
    </message>
    <message>
        <source>Low Microphone Input</source>
        <translation>마이크 입력이 낮음</translation>
    </message>
    <message>
        <source>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</source>
        <translation>마이크에 더 가까이 다가가거나 설정 =&gt; 효과 =&gt; 볼륨 증폭에서 입력 볼륨을 높이세요.</translation>
    </message>
    <message>
        <source>Volume Note</source>
        <translation>볼륨 알림</translation>
    </message>
    <message>
        <source>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</source>
        <translation>볼륨이 %1 미만이면 무음으로 인식됩니다. 이 임계값은 &lt;b&gt;설정 → 음성 활성화 시스템 → 무음 감지 임계값&lt;/b&gt;에서 변경할 수 있습니다.</translation>
    </message>
    <message>
        <source>Voice-to-Text Help</source>
        <translation>음성-텍스트 변환 도움말</translation>
    </message>
    <message>
        <source>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</source>
        <translation>이 기능은 음성을 실시간으로 텍스트로 변환하고 결과를 TXT, SRT 또는 DOCX 파일로 저장할 수 있습니다. 지원되는 GPU(NVIDIA, AMD 또는 Intel)가 필요합니다.</translation>
    </message>
    <message>
        <source>Checking schedule...</source>
        <translation>예약을 확인하는 중...</translation>
    </message>
    <message>
        <source>Failed to check</source>
        <translation>확인 실패</translation>
    </message>
    <message>
        <source>No auto-recording plan(s)</source>
        <translation>자동 녹음 예약 없음</translation>
    </message>
    <message>
        <source>No upcoming tasks in the next 30 minutes.</source>
        <translation>앞으로 30분 이내에 예정된 작업이 없습니다.</translation>
    </message>
    <message>
        <source>Upcoming in 30 min:</source>
        <translation>30분 내 예정:</translation>
    </message>
    <message>
        <source>Tallowick was not found in the program directory.</source>
        <translation>프로그램 폴더에서 Tallowick을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Failed to create temporary parameter file.</source>
        <translation>임시 매개변수 파일을 만들지 못했습니다.</translation>
    </message>
    <message>
        <source>Launching Scheduler Manager, please wait...</source>
        <translation>스케줄러 관리자를 실행하는 중입니다. 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Failed to launch Scheduler Manager:
%1</source>
        <translation>스케줄러 관리자를 실행하지 못했습니다:
%1</translation>
    </message>
    <message>
        <source>Silent ( &lt; %1)</source>
        <translation>무음 ( &lt; %1)</translation>
    </message>
    <message>
        <source>Mic volume too low</source>
        <translation>마이크 볼륨이 너무 낮음</translation>
    </message>
    <message>
        <source>Mic volume normal</source>
        <translation>마이크 볼륨 정상</translation>
    </message>
    <message>
        <source>Voice-to-Text is not available: %1</source>
        <translation>음성-텍스트 변환을 사용할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>Display Language</source>
        <translation>표시 언어</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>녹음 대상:</translation>
    </message>
    <message>
        <source>Voice to Text :</source>
        <translation>음성-텍스트 변환 :</translation>
    </message>
    <message>
        <source>show voice to text panel</source>
        <translation>음성-텍스트 변환 패널 표시</translation>
    </message>
    <message>
        <source>PC sounds and Mic</source>
        <translation>PC 사운드 및 마이크</translation>
    </message>
    <message>
        <source>PC sounds</source>
        <translation>PC 사운드</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Auto Record</source>
        <translation>자동 녹음</translation>
    </message>
    <message>
        <source>Status: None</source>
        <translation>상태: 없음</translation>
    </message>
    <message>
        <source>Mic:</source>
        <translation>마이크:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>볼륨:</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>출력 형식:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>출력 폴더:</translation>
    </message>
    <message>
        <source>Choose a folder to store the audio files</source>
        <translation>오디오 파일을 저장할 폴더 선택</translation>
    </message>
    <message>
        <source>Audio Player(Play audio files)</source>
        <translation>오디오 플레이어(오디오 파일 재생)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>녹음</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>정지</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>자동 중지</translation>
    </message>
    <message>
        <source>min</source>
        <translation>분</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>최근 기록</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>최근 활동 없음</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>모두 보기</translation>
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
        <translation>녹음 시간을 추정할 수 없습니다.</translation>
    </message>
    <message>
        <source>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</source>
        <translation>현재 설정(%1 %2 Hz / %3채널, %4 kbps)에서는 파일당 약 %5 동안 녹음됩니다.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</source>
        <translation>예상 총 녹음 시간은 약 %1입니다(%2 %3 Hz / %4채널, %5 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</source>
        <translation>현재 설정(%1 비압축)에서는 파일당 녹음 시간이 장치의 샘플 레이트와 채널 수에 따라 달라집니다.</translation>
    </message>
    <message>
        <source>Total duration depends on device sample rate and channels (%1 uncompressed).</source>
        <translation>총 녹음 시간은 장치의 샘플 레이트와 채널 수에 따라 달라집니다(%1 비압축).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</source>
        <translation>현재 설정(%1 무손실, %2 Hz / %3채널)에서는 파일당 약 %4~%5 동안 녹음됩니다(오디오 내용에 따라 다름).</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</source>
        <translation>예상 총 녹음 시간은 약 %1~%2입니다(%3 무손실, 오디오 내용에 따라 다름).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</source>
        <translation>현재 설정(%1 무손실)에서는 파일당 녹음 시간이 오디오 내용과 장치 매개변수에 따라 달라집니다.</translation>
    </message>
    <message>
        <source>Total duration depends on audio content and device parameters (%1 lossless).</source>
        <translation>총 녹음 시간은 오디오 내용과 장치 매개변수에 따라 달라집니다(%1 무손실).</translation>
    </message>
    <message>
        <source>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</source>
        <translation>현재 설정(%1 평균 비트 전송률 약 %2, 오디오 내용에 따라 다름)에서는 파일당 약 %3~%4 동안 녹음됩니다.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</source>
        <translation>예상 총 녹음 시간은 약 %1~%2입니다(%3 평균 비트 전송률, 오디오 내용에 따라 다름).</translation>
    </message>
    <message>
        <source>With the current settings (%1 kbps), each file records about %2.</source>
        <translation>현재 설정(%1 kbps)에서는 파일당 약 %2 동안 녹음됩니다.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1.</source>
        <translation>예상 총 녹음 시간은 약 %1입니다.</translation>
    </message>
    <message>
        <source>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</source>
        <translation>현재 설정(VBR 약 %1 kbps)에서는 파일당 약 %2~%3 동안 녹음됩니다.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</source>
        <translation>예상 총 녹음 시간은 약 %1~%2입니다(VBR %3 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</source>
        <translation>현재 설정(%1 형식)에서는 파일당 녹음 시간이 실제 인코딩 비트 전송률에 따라 달라집니다.</translation>
    </message>
    <message>
        <source>Total duration depends on the actual encoded bitrate.</source>
        <translation>총 녹음 시간은 실제 인코딩 비트 전송률에 따라 달라집니다.</translation>
    </message>
    <message>
        <source>Unable to estimate the file size.</source>
        <translation>파일 크기를 추정할 수 없습니다.</translation>
    </message>
    <message>
        <source>The estimated size of each file is about %1.</source>
        <translation>파일당 예상 크기는 약 %1입니다.</translation>
    </message>
    <message>
        <source>The file size depends on device sample rate and channels.</source>
        <translation>파일 크기는 장치의 샘플 레이트와 채널 수에 따라 달라집니다.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (depending on audio content).</source>
        <translation>파일당 예상 크기는 약 %1~%2입니다(오디오 내용에 따라 다름).</translation>
    </message>
    <message>
        <source>The file size depends on audio content and device parameters.</source>
        <translation>파일 크기는 오디오 내용과 장치 매개변수에 따라 달라집니다.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</source>
        <translation>파일당 예상 크기는 약 %1~%2입니다(%3 평균 비트 전송률은 오디오 내용에 따라 다름).</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2.</source>
        <translation>파일당 예상 크기는 약 %1~%2입니다.</translation>
    </message>
    <message>
        <source>The file size depends on the actual encoded bitrate.</source>
        <translation>파일 크기는 실제 인코딩 비트 전송률에 따라 달라집니다.</translation>
    </message>
    <message>
        <source>With the current settings, each file records up to %1.</source>
        <translation>현재 설정에서는 파일당 최대 %1 동안 녹음됩니다.</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>단일 파일이 &lt;b&gt;%1&lt;/b&gt;에 도달하면 녹음이 중지됩니다.</translation>
    </message>
    <message>
        <source>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</source>
        <translation>이번 세션의 총 출력은 &lt;b&gt;%1 MB&lt;/b&gt;로 제한됩니다. %2</translation>
    </message>
    <message>
        <source>The recording stops when either limit is reached first.</source>
        <translation>두 제한 중 먼저 도달하는 쪽에서 녹음이 중지됩니다.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>참고: 현재 분할 모드에서는 각 파일이 &lt;b&gt;%1&lt;/b&gt;을(를) 넘을 수 없습니다. &lt;b&gt;%2&lt;/b&gt; 변경하려면 &quot;설정&quot; -&gt; &quot;파일 길이 제한&quot; -&gt; &quot;제한 유형&quot;을 클릭하세요.</translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Open the folder in the file manager</source>
        <translation>파일 관리자에서 폴더 열기</translation>
    </message>
    <message>
        <source>Recording stopped: reached the stop time %1</source>
        <translation>녹음이 중지되었습니다: 중지 시각 %1에 도달했습니다</translation>
    </message>
    <message numerus="yes">
        <source>Recording stopped. %n file(s). Duration %1. Total %2.</source>
        <translation>
            <numerusform>녹음이 중지되었습니다. 파일 %n개, 길이 %1, 총 크기 %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s), %1 coming in 30m</source>
        <translation>
            <numerusform>작업 %n개, 30분 내 %1개 예정</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n초</numerusform>
        </translation>
    </message>
    <message>
        <source>mono</source>
        <translation>모노</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>스테레오</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1채널</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz.</source>
        <translation>%1은(는) %2 Hz로 인코딩할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2.</source>
        <translation>%1은(는) %2(으)로 인코딩할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2 at %3 Hz %4.</source>
        <translation>%1은(는) %3 Hz %4에서 %2(으)로 인코딩할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz %3 (%4).</source>
        <translation>%1은(는) %2 Hz %3(으)로 인코딩할 수 없습니다(%4).</translation>
    </message>
    <message>
        <source>Choose other values for this format in the settings.</source>
        <translation>설정에서 이 형식에 맞는 다른 값을 선택하세요.</translation>
    </message>
    <message>
        <source>A serious error occurred in the processing workflow! The recording has stopped.</source>
        <translation>처리 과정에서 심각한 오류가 발생했습니다! 녹음이 중지되었습니다.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode does not split recordings: each recording is written to one file. To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>참고: 현재 분할 모드에서는 녹음을 나누지 않습니다. 각 녹음은 하나의 파일에 기록됩니다. 변경하려면 &quot;설정&quot; -&gt; &quot;파일 길이 제한&quot; -&gt; &quot;제한 유형&quot;을 클릭하세요.</translation>
    </message>
    <message>
        <source>The sound server does not answer.</source>
        <translation>사운드 서버가 응답하지 않습니다.</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>알 수 없는 장치</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (없음)</translation>
    </message>
    <message>
        <source>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;%1&quot; mode.</source>
        <translation>현재 녹음 모드에는 마이크가 필요하지만 마이크 장치가 감지되지 않았습니다.
마이크를 연결하거나 &quot;%1&quot; 모드로 전환하세요.</translation>
    </message>
    <message>
        <source>No microphone device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>마이크 장치가 감지되지 않았습니다. 녹음 모드가 &quot;%1&quot; 모드로 전환됩니다.</translation>
    </message>
    <message>
        <source>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;%1&quot; mode.</source>
        <translation>현재 녹음 모드에는 PC 사운드 출력 장치가 필요하지만 감지되지 않았습니다.
오디오 출력 장치를 연결하거나 &quot;%1&quot; 모드로 전환하세요.</translation>
    </message>
    <message>
        <source>No PC sound output device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>PC 사운드 출력 장치가 감지되지 않았습니다. 녹음 모드가 &quot;%1&quot; 모드로 전환됩니다.</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>사운드 서버를 기다리는 중...</translation>
    </message>
    <message>
        <source>Waiting for the audio devices...</source>
        <translation>오디오 장치를 기다리는 중...</translation>
    </message>
    <message>
        <source>Files kept: %1</source>
        <translation>보관된 파일: %1</translation>
    </message>
    <message>
        <source>No microphone was found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>실행 시작 시 마이크를 찾을 수 없습니다: PC 소리만 녹음되었습니다.</translation>
    </message>
    <message>
        <source>The microphone &quot;%1&quot; was not found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>실행 시작 시 마이크 &quot;%1&quot;을(를) 찾을 수 없습니다: PC 소리만 녹음되었습니다.</translation>
    </message>
    <message>
        <source>No PC sound output device was found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>실행 시작 시 PC 소리 출력 장치를 찾을 수 없습니다: 마이크만 녹음되었습니다.</translation>
    </message>
    <message>
        <source>The PC sound output device &quot;%1&quot; was not found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>실행 시작 시 PC 소리 출력 장치 &quot;%1&quot;을(를) 찾을 수 없습니다: 마이크만 녹음되었습니다.</translation>
    </message>
</context>
<context>
    <name>MCsQtDownloader</name>
    <message>
        <source>Only https addresses can be downloaded: %1</source>
        <translation>https 주소만 다운로드할 수 있습니다: %1</translation>
    </message>
    <message>
        <source>Failed to create network request</source>
        <translation>네트워크 요청을 만들지 못했습니다</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>Download completed successfully</source>
        <translation>다운로드를 완료했습니다</translation>
    </message>
    <message>
        <source>Too many redirects (limit: %1)</source>
        <translation>리디렉션이 너무 많습니다(제한: %1)</translation>
    </message>
    <message>
        <source>Redirect to an insecure address refused: %1</source>
        <translation>안전하지 않은 주소로의 리디렉션을 거부했습니다: %1</translation>
    </message>
    <message>
        <source>Failed to create redirected request</source>
        <translation>리디렉션 요청을 만들지 못했습니다</translation>
    </message>
    <message>
        <source>Connection to server timed out (no data for %1 seconds)</source>
        <translation>서버 연결 시간이 초과되었습니다(%1초 동안 데이터 없음)</translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation>알 수 없는 네트워크 오류</translation>
    </message>
    <message>
        <source>Download cancelled by user</source>
        <translation>사용자가 다운로드를 취소했습니다</translation>
    </message>
    <message>
        <source>The download host is not configured. Set the host name in the recorder&apos;s settings file.</source>
        <translation>다운로드 서버가 설정되지 않았습니다. 녹음기 설정 파일에 서버 이름을 지정하세요.</translation>
    </message>
    <message>
        <source>The download host &quot;%1&quot; is not configured: it is a placeholder name. Set the real host name in the recorder&apos;s settings file.</source>
        <translation>다운로드 서버 &quot;%1&quot;이(가) 설정되지 않았습니다(예시용 이름). 녹음기 설정 파일에 실제 서버 이름을 지정하세요.</translation>
    </message>
</context>
<context>
    <name>MCsRecordSettingsDialog</name>
    <message>
        <source>Virtual</source>
        <translation>가상</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>녹음 설정</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>모드</translation>
    </message>
    <message>
        <source>Mixed (Output + Input)</source>
        <translation>혼합(출력 + 입력)</translation>
    </message>
    <message>
        <source>Only PC Sound (Output)</source>
        <translation>PC 사운드만(출력)</translation>
    </message>
    <message>
        <source>Only Microphone (Input)</source>
        <translation>마이크만(입력)</translation>
    </message>
    <message>
        <source>Adjust the volume ratio</source>
        <translation>볼륨 비율 조정</translation>
    </message>
    <message>
        <source>Adjust the balance between microphone input and PC audio in the final recording.</source>
        <translation>최종 녹음에서 마이크 입력과 PC 오디오 사이의 균형을 조정합니다.</translation>
    </message>
    <message>
        <source>Mic Volume</source>
        <translation>마이크 볼륨</translation>
    </message>
    <message>
        <source>PC Volume</source>
        <translation>PC 볼륨</translation>
    </message>
    <message>
        <source>Input Devices (Microphone)</source>
        <translation>입력 장치(마이크)</translation>
    </message>
    <message>
        <source>Default input: (not detected)</source>
        <translation>기본 입력: (감지되지 않음)</translation>
    </message>
    <message>
        <source>System Playback Devices (Output)</source>
        <translation>시스템 재생 장치(출력)</translation>
    </message>
    <message>
        <source>Default output: (not detected)</source>
        <translation>기본 출력: (감지되지 않음)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Loading audio devices...</source>
        <translation>오디오 장치를 불러오는 중...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>잠시 기다려 주세요</translation>
    </message>
    <message>
        <source>Current OS Default output: %1</source>
        <translation>현재 OS 기본 출력: %1</translation>
    </message>
    <message>
        <source>Current OS Default input: %1</source>
        <translation>현재 OS 기본 입력: %1</translation>
    </message>
    <message>
        <source>PC audio is louder in the mix.</source>
        <translation>믹스에서 PC 오디오가 더 크게 들립니다.</translation>
    </message>
    <message>
        <source>Balanced mix between microphone and PC audio.</source>
        <translation>마이크와 PC 오디오가 균형 있게 섞입니다.</translation>
    </message>
    <message>
        <source>Microphone is louder in the mix.</source>
        <translation>믹스에서 마이크가 더 크게 들립니다.</translation>
    </message>
    <message>
        <source>The sound server is not running. The devices are listed again as soon as it answers.</source>
        <translation>사운드 서버가 실행되고 있지 않습니다. 서버가 응답하는 즉시 장치 목록이 다시 표시됩니다.</translation>
    </message>
    <message>
        <source>The sound server does not answer. The devices are listed again as soon as it answers.</source>
        <translation>사운드 서버가 응답하지 않습니다. 서버가 응답하는 즉시 장치 목록이 다시 표시됩니다.</translation>
    </message>
</context>
<context>
    <name>MCsScheduledStart</name>
    <message>
        <source>The scheduled recording was not started: %1</source>
        <translation>예약 녹음이 시작되지 않았습니다: %1</translation>
    </message>
</context>
<context>
    <name>MCsSettingsDialog</name>
    <message>
        <source>Low</source>
        <translation>낮음</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>보통</translation>
    </message>
    <message>
        <source>High</source>
        <translation>높음</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>Voice Activation System</source>
        <translation>음성 활성화 시스템</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>효과</translation>
    </message>
    <message>
        <source>File Length Limitation</source>
        <translation>파일 길이 제한</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>단축키</translation>
    </message>
    <message>
        <source>Voice to Text</source>
        <translation>음성-텍스트 변환</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>녹음 대상:</translation>
    </message>
    <message>
        <source>PC Sounds and Microphone</source>
        <translation>PC 사운드 및 마이크</translation>
    </message>
    <message>
        <source>PC Sounds</source>
        <translation>PC 사운드</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>오디오 설정</translation>
    </message>
    <message>
        <source>enable VBR if supported</source>
        <translation>지원되는 경우 VBR 사용</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>출력 형식:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>오디오 비트 전송률:</translation>
    </message>
    <message>
        <source>Audio Sample:</source>
        <translation>샘플 레이트:</translation>
    </message>
    <message>
        <source>Audio Channels:</source>
        <translation>오디오 채널:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>출력 폴더:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>찾아보기...</translation>
    </message>
    <message>
        <source>Specify prefix for the file name:</source>
        <translation>파일 이름 접두사 지정:</translation>
    </message>
    <message>
        <source>(Optional)</source>
        <translation>(선택 사항)</translation>
    </message>
    <message>
        <source>Specify the naming convention:</source>
        <translation>이름 지정 규칙:</translation>
    </message>
    <message>
        <source>Only the following placeholders are supported:
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
&quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</source>
        <translation>다음 자리 표시자만 지원됩니다:
&quot;YYYY&quot;는 연도, &quot;MM&quot;은 월, &quot;DD&quot;는 일
&quot;hh&quot;는 시, &quot;mm&quot;은 분, &quot;ss&quot;는 초입니다.</translation>
    </message>
    <message>
        <source>Silence detection threshold:</source>
        <translation>무음 감지 임계값:</translation>
    </message>
    <message>
        <source>It recongnizes input level below the threshold as silence.</source>
        <translation>입력 레벨이 임계값보다 낮으면 무음으로 인식합니다.</translation>
    </message>
    <message>
        <source>Refer:</source>
        <translation>참고:</translation>
    </message>
    <message>
        <source>Very quiet (breathing, whispering)  </source>
        <translation>매우 조용함(숨소리, 속삭임)  </translation>
    </message>
    <message>
        <source>Quiet environment (library, soft room tone)  </source>
        <translation>조용한 환경(도서관, 조용한 실내)  </translation>
    </message>
    <message>
        <source>Moderate background noise (office, home ambience)  </source>
        <translation>보통 수준의 배경 소음(사무실, 가정)  </translation>
    </message>
    <message>
        <source>Normal conversation level at 1 meter</source>
        <translation>1m 거리의 일반 대화 수준</translation>
    </message>
    <message>
        <source>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</source>
        <translation>참고: 프로그램은 선택한 &quot;녹음 대상&quot; 옵션에 따라 캡처된 모든 음성 데이터를 사용하여 무음 여부를 판단합니다.</translation>
    </message>
    <message>
        <source>Start/Pause Mode</source>
        <translation>시작/일시 정지 모드</translation>
    </message>
    <message>
        <source>Pause recording after</source>
        <translation>무음이</translation>
    </message>
    <message>
        <source>seconds of silence. </source>
        <translation>초 지속되면 녹음 일시 정지 </translation>
    </message>
    <message>
        <source>Continue recording(write sound data to current file) when sound are detected.</source>
        <translation>소리가 감지되면 녹음 계속(현재 파일에 소리 데이터 기록).</translation>
    </message>
    <message>
        <source>Start a new recording(write sound data to new file) when sound are detected.</source>
        <translation>소리가 감지되면 새 녹음 시작(새 파일에 소리 데이터 기록).</translation>
    </message>
    <message>
        <source>Stop recording after</source>
        <translation>무음이</translation>
    </message>
    <message>
        <source>seconds of silence.</source>
        <translation>초 지속되면 녹음 중지</translation>
    </message>
    <message>
        <source>Noise suppression mode</source>
        <translation>소음 억제 모드</translation>
    </message>
    <message>
        <source>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</source>
        <translation>소음 억제 모드는 배경 소음을 줄여 녹음을 더 깨끗하고 선명하게 만듭니다.</translation>
    </message>
    <message>
        <source>Volume Gain:</source>
        <translation>볼륨 증폭:</translation>
    </message>
    <message>
        <source>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</source>
        <translation>[마이크 전용] 볼륨 증폭은 오디오의 음량을 높여 소리를 더 강하고 뚜렷하게 만듭니다.</translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation>제한 유형</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>초</translation>
    </message>
    <message>
        <source>FLL mode</source>
        <translation>제한 도달 시 동작</translation>
    </message>
    <message>
        <source>Create a new file when the limit is reached.</source>
        <translation>제한에 도달하면 새 파일을 만듭니다.</translation>
    </message>
    <message>
        <source>Stop recording when the limit is reached.</source>
        <translation>제한에 도달하면 녹음을 중지합니다.</translation>
    </message>
    <message>
        <source>Limit total output size per recording process.</source>
        <translation>녹음 프로세스당 총 출력 크기를 제한합니다.</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Once reach the limitation, the record process will be stopped.</source>
        <translation>제한에 도달하면 녹음 프로세스가 중지됩니다.</translation>
    </message>
    <message>
        <source>Start / Stop:</source>
        <translation>시작/중지:</translation>
    </message>
    <message>
        <source>Enable Voice to Text</source>
        <translation>음성-텍스트 변환 사용</translation>
    </message>
    <message>
        <source>Voice to Text is disabled.</source>
        <translation>음성-텍스트 변환이 꺼져 있습니다.</translation>
    </message>
    <message>
        <source>Voice to Text Settings</source>
        <translation>음성-텍스트 변환 설정</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>다운로드...</translation>
    </message>
    <message>
        <source>Download a model from the official repository</source>
        <translation>공식 저장소에서 모델 다운로드</translation>
    </message>
    <message>
        <source>Enable Flash Attention (requires compatible GPU)</source>
        <translation>Flash Attention 사용(호환 GPU 필요)</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>언어:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>모델:</translation>
    </message>
    <message>
        <source>GPU Device:</source>
        <translation>GPU 장치:</translation>
    </message>
    <message>
        <source>No-Speech Filter Threshold : </source>
        <translation>비음성 필터 임계값 : </translation>
    </message>
    <message>
        <source>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</source>
        <translation>오디오에 음성이 없을 확률입니다. 값이 높은 구간은 [인식 불가]로 표시됩니다.</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>(determined by sample rate)</source>
        <translation>(샘플 레이트에 따라 결정)</translation>
    </message>
    <message>
        <source>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</source>
        <translation>PCM 형식(WAV, AIFF 등)은 샘플 레이트, 채널 수, 비트 심도에 따라 비트 전송률이 고정됩니다.</translation>
    </message>
    <message>
        <source>(lossless, varies by content)</source>
        <translation>(무손실, 내용에 따라 다름)</translation>
    </message>
    <message>
        <source>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</source>
        <translation>무손실 형식(FLAC 등)은 오디오 내용에 따라 비트 전송률이 달라집니다.</translation>
    </message>
    <message>
        <source> (Mono)</source>
        <translation> (모노)</translation>
    </message>
    <message>
        <source> (Stereo)</source>
        <translation> (스테레오)</translation>
    </message>
    <message>
        <source>What is VBR?</source>
        <translation>VBR이란?</translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</source>
        <translation>VBR(가변 비트 전송률)은 오디오의 복잡도에 따라 인코더가 비트 전송률을 동적으로 조정하는 방식입니다. 녹음 전체에 고정 비트 전송률을 사용하는 CBR(고정 비트 전송률)에 비해 전반적인 음질이 더 좋고 파일 크기가 더 작을 수 있습니다.</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>출력 폴더 선택</translation>
    </message>
    <message>
        <source>(No controller available)</source>
        <translation>(사용 가능한 컨트롤러 없음)</translation>
    </message>
    <message>
        <source>(No models found)</source>
        <translation>(모델을 찾을 수 없음)</translation>
    </message>
    <message>
        <source>No GPU devices found</source>
        <translation>GPU 장치를 찾을 수 없음</translation>
    </message>
    <message>
        <source>(None) - %1</source>
        <translation>(없음) - %1</translation>
    </message>
    <message>
        <source> (not supported by model)</source>
        <translation> (모델에서 지원하지 않음)</translation>
    </message>
    <message>
        <source>Model and system configuration are compatible.</source>
        <translation>모델과 시스템 구성이 호환됩니다.</translation>
    </message>
    <message>
        <source>Cannot enable: No model available. Please download a model first.</source>
        <translation>사용할 수 없음: 사용 가능한 모델이 없습니다. 먼저 모델을 다운로드하세요.</translation>
    </message>
    <message>
        <source>Voice to Text is enabled.</source>
        <translation>음성-텍스트 변환이 켜져 있습니다.</translation>
    </message>
    <message>
        <source>Warning: No GPU device found. Running on CPU may be very slow.</source>
        <translation>경고: GPU 장치를 찾을 수 없습니다. CPU에서 실행하면 매우 느릴 수 있습니다.</translation>
    </message>
    <message>
        <source>Downloading model meta, please wait...</source>
        <translation>모델 메타 정보를 다운로드하는 중입니다. 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Cannot open meta file for reading.</source>
        <translation>메타 파일을 읽기용으로 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Cannot download meta file: </source>
        <translation>메타 파일을 다운로드할 수 없습니다: </translation>
    </message>
    <message>
        <source>Invalid meta file format.</source>
        <translation>메타 파일 형식이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>No models available for download. Please contact support agents.</source>
        <translation>다운로드할 수 있는 모델이 없습니다. 지원 담당자에게 문의하세요.</translation>
    </message>
    <message>
        <source>Invalid model selection.</source>
        <translation>모델 선택이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is already downloaded at:
%2</source>
        <translation>&quot;%1&quot; 모델은 이미 다운로드되어 있습니다:
%2</translation>
    </message>
    <message>
        <source>Downloading files...</source>
        <translation>파일을 다운로드하는 중...</translation>
    </message>
    <message>
        <source>Downloading model file...
You may cancel and resume later.</source>
        <translation>모델 파일을 다운로드하는 중...
취소한 후 나중에 이어서 받을 수 있습니다.</translation>
    </message>
    <message>
        <source>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</source>
        <translation>현재: %1% — 엄격한 필터링. 음성이 또렷한 조용한 환경에 적합합니다. 시끄러운 환경에서는 일부 유효한 음성을 놓칠 수 있습니다.</translation>
    </message>
    <message>
        <source>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</source>
        <translation>현재: %1% — 보통 필터링. 실시간 자막과 일상적인 사용에 적합합니다. 유효한 음성 유지와 소음 필터링 사이의 균형을 맞춥니다.</translation>
    </message>
    <message>
        <source>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</source>
        <translation>현재: %1% — 표준 필터링(권장). 일반 녹음과 회의 기록에 적합합니다. 오탐지와 누락 사이의 균형을 맞춥니다.</translation>
    </message>
    <message>
        <source>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</source>
        <translation>현재: %1% — 느슨한 필터링. 경계에 있는 구간을 포함해 대부분의 오디오 구간을 유지합니다. 시끄러운 환경이나 작은 목소리에서 내용 누락을 막는 데 적합합니다.</translation>
    </message>
    <message>
        <source>Voice to Text: No model selected. Please select a model or disable the feature.</source>
        <translation>음성-텍스트 변환: 선택된 모델이 없습니다. 모델을 선택하거나 기능을 끄세요.</translation>
    </message>
    <message>
        <source>Voice to Text: %1</source>
        <translation>음성-텍스트 변환: %1</translation>
    </message>
    <message>
        <source>Output directory does not exist: %1</source>
        <translation>출력 폴더가 없습니다: %1</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>유효성 검사 오류</translation>
    </message>
    <message>
        <source>Voice-to-Text language is not selected or invalid.</source>
        <translation>음성-텍스트 변환 언어가 선택되지 않았거나 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>Voice-to-Text model path is empty.</source>
        <translation>음성-텍스트 변환 모델 경로가 비어 있습니다.</translation>
    </message>
    <message>
        <source>Voice-to-Text model file does not exist.</source>
        <translation>음성-텍스트 변환 모델 파일이 없습니다.</translation>
    </message>
    <message>
        <source>Selected GPU device ID (%1) is invalid. Total available devices: %2.</source>
        <translation>선택한 GPU 장치 ID(%1)가 올바르지 않습니다. 사용 가능한 장치 수: %2.</translation>
    </message>
    <message>
        <source>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</source>
        <translation>장치 &quot;%2&quot;의 사용 가능한 GPU 메모리(%1 MB)가 선택한 음성-텍스트 변환 모델에 부족할 수 있습니다(예상 필요량: %3 MB).

모델을 불러오거나 실행하지 못할 수 있습니다.</translation>
    </message>
    <message>
        <source>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</source>
        <translation>사용 가능한 시스템 메모리(%1 MB)가 선택한 음성-텍스트 변환 모델에 부족할 수 있습니다(예상 필요량: %2 MB).

모델을 불러오거나 실행하지 못할 수 있습니다.</translation>
    </message>
    <message>
        <source>Downloaded file not found: </source>
        <translation>다운로드한 파일을 찾을 수 없습니다: </translation>
    </message>
    <message>
        <source>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</source>
        <translation>다운로드한 파일이 손상되었습니다(다운로드한 파일의 MD5는 %1, 올바른 MD5는 %2)! 다시 다운로드하여 문제를 해결하세요!</translation>
    </message>
    <message>
        <source>Failed to move downloaded file to target location.</source>
        <translation>다운로드한 파일을 대상 위치로 옮기지 못했습니다.</translation>
    </message>
    <message>
        <source>In file names, / \ : * ? &quot; &lt; &gt; | become &quot;_&quot; and leading dots are dropped.</source>
        <translation>파일 이름의 / \ : * ? &quot; &lt; &gt; | 는 &quot;_&quot;로 바뀌고 앞쪽 점은 제거됩니다.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>예: %1</translation>
    </message>
    <message>
        <source>Voice-to-Text model file cannot be read as a whisper model.</source>
        <translation>음성-텍스트 변환 모델 파일을 Whisper 모델로 읽을 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>MCsSubtitlePanel</name>
    <message>
        <source>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</source>
        <translation>컴퓨터 성능에 따라 자막이 %1~%2초 늦게 표시될 수 있습니다.</translation>
    </message>
    <message>
        <source>Live Subtitles</source>
        <translation>실시간 자막</translation>
    </message>
    <message>
        <source>Auto-scroll to latest subtitles</source>
        <translation>최신 자막으로 자동 스크롤</translation>
    </message>
    <message>
        <source>Copy all subtitles to clipboard</source>
        <translation>모든 자막을 클립보드에 복사</translation>
    </message>
    <message>
        <source>Clear all subtitles</source>
        <translation>모든 자막 지우기</translation>
    </message>
    <message>
        <source>Close panel</source>
        <translation>패널 닫기</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>페이지 위로</translation>
    </message>
    <message>
        <source>Scroll Up One Line</source>
        <translation>한 줄 위로 스크롤</translation>
    </message>
    <message>
        <source>Scroll Down One Line</source>
        <translation>한 줄 아래로 스크롤</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>페이지 아래로</translation>
    </message>
    <message>
        <source>Include timestamps when saving</source>
        <translation>저장할 때 타임스탬프 포함</translation>
    </message>
    <message>
        <source>Save TXT</source>
        <translation>TXT 저장</translation>
    </message>
    <message>
        <source>Save SRT</source>
        <translation>SRT 저장</translation>
    </message>
    <message>
        <source>Save DOCX</source>
        <translation>DOCX 저장</translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation>파일에 쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>No subtitle data available.</source>
        <translation>자막 데이터가 없습니다.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Save as TXT</source>
        <translation>TXT로 저장</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>텍스트 파일 (*.txt)</translation>
    </message>
    <message>
        <source>TXT file saved to:
%1</source>
        <translation>TXT 파일을 저장했습니다:
%1</translation>
    </message>
    <message>
        <source>Save as SRT</source>
        <translation>SRT로 저장</translation>
    </message>
    <message>
        <source>SRT Subtitle Files (*.srt)</source>
        <translation>SRT 자막 파일 (*.srt)</translation>
    </message>
    <message>
        <source>SRT file saved to:
%1</source>
        <translation>SRT 파일을 저장했습니다:
%1</translation>
    </message>
    <message>
        <source>Save as DOCX</source>
        <translation>DOCX로 저장</translation>
    </message>
    <message>
        <source>DOCX Files (*.docx)</source>
        <translation>DOCX 파일 (*.docx)</translation>
    </message>
    <message>
        <source>DOCX file saved to:
%1</source>
        <translation>DOCX 파일을 저장했습니다:
%1</translation>
    </message>
</context>
<context>
    <name>MCsUserOpLogManager</name>
    <message>
        <source>Schedule</source>
        <translation>예약</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>수동</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>방금</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>%n일 전</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>%n시간 전</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>%n분 전</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsVoiceToTextLink</name>
    <message>
        <source>Voice-to-Text Initialization Failed</source>
        <translation>음성-텍스트 변환 초기화 실패</translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed! Reason:
</source>
        <translation>음성-텍스트 변환을 초기화하지 못했습니다! 이유:
</translation>
    </message>
    <message>
        <source>Initializing Voice-to-Text model, please wait...</source>
        <translation>음성-텍스트 변환 모델을 초기화하는 중입니다. 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Closing Voice to Text engine, please wait...</source>
        <translation>음성-텍스트 변환 엔진을 종료하는 중입니다. 잠시 기다려 주세요...</translation>
    </message>
</context>
<context>
    <name>MCsWhisperModelSelectDialog</name>
    <message>
        <source>Select a Voice to Text Model to download</source>
        <translation>다운로드할 음성-텍스트 변환 모델 선택</translation>
    </message>
    <message>
        <source>Please select a Voice to Text model to download:</source>
        <translation>다운로드할 음성-텍스트 변환 모델을 선택하세요:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>중간</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>최고</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mic</source>
        <translation>마이크</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>스피커</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>Download failed: </source>
        <translation>다운로드 실패: </translation>
    </message>
    <message>
        <source>Success</source>
        <translation>성공</translation>
    </message>
    <message>
        <source>Download completed! Average speed: %1 KB/s</source>
        <translation>다운로드 완료! 평균 속도: %1 KB/s</translation>
    </message>
</context>
<context>
    <name>aboutdlg</name>
    <message>
        <source>Contact Us</source>
        <translation>문의하기</translation>
    </message>
    <message>
        <source>About us</source>
        <translation>회사 소개</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>버전: </translation>
    </message>
    <message>
        <source>Recording made simple for everyone.</source>
        <translation>누구나 쉽게 녹음하세요.</translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation>홈페이지:</translation>
    </message>
    <message>
        <source>Support Center:</source>
        <translation>지원 센터:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
</TS>
