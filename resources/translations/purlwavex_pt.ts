<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Dialog</name>
    <message>
        <source>Batch Rename</source>
        <translation>Renomear em lote</translation>
    </message>
    <message>
        <source>Please choose the batch to rename:</source>
        <translation>Escolha o lote a renomear:</translation>
    </message>
    <message>
        <source>New Batch Name:</source>
        <translation>Novo nome do lote:</translation>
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
        <translation>Erro</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>Sem legenda</translation>
    </message>
    <message>
        <source>Failed to play:
%1

Reason:
%2</source>
        <translation>Falha ao reproduzir:
%1

Motivo:
%2</translation>
    </message>
    <message>
        <source>Loading audio files...</source>
        <translation>Carregando arquivos de áudio...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Aguarde...</translation>
    </message>
    <message>
        <source>Loading: %1
(%2 / %3)</source>
        <translation>Carregando: %1
(%2 / %3)</translation>
    </message>
    <message>
        <source>Add audio files</source>
        <translation>Adicionar arquivos de áudio</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos os arquivos (*.*)</translation>
    </message>
    <message>
        <source>[File Error]</source>
        <translation>[Erro de arquivo]</translation>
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
        <translation>estéreo</translation>
    </message>
    <message>
        <source>%1ch</source>
        <translation>%1 canais</translation>
    </message>
    <message>
        <source>No track</source>
        <translation>Nenhuma faixa</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Nenhum arquivo</translation>
    </message>
    <message>
        <source>Total: 0:00</source>
        <translation>Total: 0:00</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Failed to open file for writing: %1</source>
        <translation>Falha ao abrir o arquivo para gravação: %1</translation>
    </message>
    <message>
        <source>Failed to open file for reading: %1</source>
        <translation>Falha ao abrir o arquivo para leitura: %1</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>Salvar playlist</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Arquivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>Load Playlist</source>
        <translation>Carregar playlist</translation>
    </message>
    <message>
        <source>&amp;Open file folder</source>
        <translation>&amp;Abrir pasta do arquivo</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Propriedades</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Observação</translation>
    </message>
    <message>
        <source>No files available for batch rename.</source>
        <translation>Nenhum arquivo disponível para renomear em lote.</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Renomear em lote</translation>
    </message>
    <message>
        <source>No file was renamed.</source>
        <translation>Nenhum arquivo foi renomeado.</translation>
    </message>
    <message>
        <source>Invalid website URL.</source>
        <translation>URL do site inválida.</translation>
    </message>
    <message>
        <source>Failed to open website:
%1</source>
        <translation>Falha ao abrir o site:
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
        <translation>Retroceder</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Velocidade de reprodução</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>Repeat One</source>
        <translation>Repetir faixa</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>Repetir todas</translation>
    </message>
    <message>
        <source>Play All Once</source>
        <translation>Reproduzir todas uma vez</translation>
    </message>
    <message>
        <source>Play Mode</source>
        <translation>Modo de reprodução</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>PLAYLIST</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Adicionar arquivos</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Remover selecionados</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Limpar tudo</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>Salvar lista</translation>
    </message>
    <message>
        <source>Load List</source>
        <translation>Carregar lista</translation>
    </message>
    <message>
        <source>Edit your recordings: try our free audio editing tools.</source>
        <translation>Edite suas gravações: experimente nossas ferramentas gratuitas de edição de áudio.</translation>
    </message>
    <message>
        <source>Get it</source>
        <translation>Obter</translation>
    </message>
    <message>
        <source>The audio output could not be opened.</source>
        <translation>Não foi possível abrir a saída de áudio.</translation>
    </message>
    <message>
        <source>The audio output stopped working.</source>
        <translation>A saída de áudio deixou de funcionar.</translation>
    </message>
</context>
<context>
    <name>MCsBatchRenamer</name>
    <message>
        <source>The new name is empty.</source>
        <translation>O novo nome está vazio.</translation>
    </message>
    <message>
        <source>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation>O novo nome não pode conter &quot;/&quot;, &quot;\&quot; ou &quot;..&quot;.</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 já existe</translation>
    </message>
    <message>
        <source>it could not be renamed</source>
        <translation>não foi possível renomeá-lo</translation>
    </message>
    <message>
        <source>its subtitle could not be renamed</source>
        <translation>não foi possível renomear sua legenda</translation>
    </message>
    <message>
        <source>renamed, but its subtitle %1 kept its name</source>
        <translation>renomeado, mas sua legenda %1 manteve o nome</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) kept their names:</source>
        <translation>
            <numerusform>%n arquivo manteve o nome:</numerusform>
            <numerusform>%n arquivos mantiveram os nomes:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsCaptureEndTexts</name>
    <message>
        <source>PC sound capture stopped: the output device was removed</source>
        <translation>Captura do som do PC parada: o dispositivo de saída foi removido</translation>
    </message>
    <message>
        <source>PC sound capture stopped: the sound server went away</source>
        <translation>Captura do som do PC parada: o servidor de som deixou de responder</translation>
    </message>
    <message>
        <source>PC sound capture stopped: reading failed</source>
        <translation>Captura do som do PC parada: falha na leitura</translation>
    </message>
    <message>
        <source>PC sound capture stopped: %1</source>
        <translation>Captura do som do PC parada: %1</translation>
    </message>
    <message>
        <source>Cannot capture PC sound: %1</source>
        <translation>Não é possível capturar o som do PC: %1</translation>
    </message>
    <message>
        <source>Microphone capture stopped: %1 is no longer available</source>
        <translation>Captura do microfone parada: %1 já não está disponível</translation>
    </message>
    <message>
        <source>Microphone capture stopped: the sound server went away</source>
        <translation>Captura do microfone parada: o servidor de som deixou de responder</translation>
    </message>
    <message>
        <source>Capture stopped: the sound server went away</source>
        <translation>Captura parada: o servidor de som deixou de responder</translation>
    </message>
</context>
<context>
    <name>MCsFilePropertyDialog</name>
    <message>
        <source>File Properties</source>
        <translation>Propriedades do arquivo</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>O arquivo não existe.</translation>
    </message>
    <message>
        <source>[Basic Information]
</source>
        <translation>[Informações básicas]
</translation>
    </message>
    <message>
        <source>File Name: %1
</source>
        <translation>Nome do arquivo: %1
</translation>
    </message>
    <message>
        <source>Path: %1
</source>
        <translation>Caminho: %1
</translation>
    </message>
    <message>
        <source>Size: %1 KB
</source>
        <translation>Tamanho: %1 KB
</translation>
    </message>
    <message>
        <source>Created: %1
</source>
        <translation>Criado em: %1
</translation>
    </message>
    <message>
        <source>Modified: %1
</source>
        <translation>Modificado em: %1
</translation>
    </message>
    <message>
        <source>[Audio Information]
</source>
        <translation>[Informações de áudio]
</translation>
    </message>
    <message>
        <source>Duration: %1
</source>
        <translation>Duração: %1
</translation>
    </message>
    <message>
        <source>Bitrate: %1 kbps
</source>
        <translation>Taxa de bits: %1 kbps
</translation>
    </message>
    <message>
        <source>Sample Rate: %1 Hz
</source>
        <translation>Taxa de amostragem: %1 Hz
</translation>
    </message>
    <message>
        <source>Channels: %1
</source>
        <translation>Canais: %1
</translation>
    </message>
    <message>
        <source>Audio information not available.
</source>
        <translation>Informações de áudio indisponíveis.
</translation>
    </message>
</context>
<context>
    <name>MCsLogViewerDialog</name>
    <message>
        <source>Activity Log</source>
        <translation>Registo de atividade</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Limpar tudo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Sucesso</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Falhou</translation>
    </message>
    <message>
        <source>Clear Logs</source>
        <translation>Limpar registros</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all logs? This action cannot be undone.</source>
        <translation>Tem certeza de que deseja limpar todos os registros? Esta ação não pode ser desfeita.</translation>
    </message>
</context>
<context>
    <name>MCsPL_AudioFileAutoEncoder</name>
    <message>
        <source>Session size limit reached.</source>
        <translation>Limite de tamanho da sessão atingido.</translation>
    </message>
    <message>
        <source>No encoder found for format %1</source>
        <translation>Nenhum codificador encontrado para o formato %1</translation>
    </message>
    <message>
        <source>Failed to allocate codec context</source>
        <translation>Falha ao alocar o contexto do codec</translation>
    </message>
    <message>
        <source>Failed to open codec: %1</source>
        <translation>Falha ao abrir o codec: %1</translation>
    </message>
    <message>
        <source>Unsupported input sample format</source>
        <translation>Formato de amostra de entrada não suportado</translation>
    </message>
    <message>
        <source>swr init failed</source>
        <translation>Falha ao inicializar o swr</translation>
    </message>
    <message>
        <source>av_audio_fifo_alloc failed</source>
        <translation>Falha em av_audio_fifo_alloc</translation>
    </message>
    <message>
        <source>Failed to open output file: %1</source>
        <translation>Falha ao abrir o arquivo de saída: %1</translation>
    </message>
    <message>
        <source>Failed to allocate output context</source>
        <translation>Falha ao alocar o contexto de saída</translation>
    </message>
    <message>
        <source>Failed to create stream</source>
        <translation>Falha ao criar o fluxo</translation>
    </message>
    <message>
        <source>Failed to write header</source>
        <translation>Falha ao gravar o cabeçalho</translation>
    </message>
    <message>
        <source>av_samples_alloc failed</source>
        <translation>Falha em av_samples_alloc</translation>
    </message>
    <message>
        <source>swr_convert failed</source>
        <translation>Falha em swr_convert</translation>
    </message>
    <message>
        <source>av_audio_fifo_write failed</source>
        <translation>Falha em av_audio_fifo_write</translation>
    </message>
    <message>
        <source>Failed to allocate audio frame</source>
        <translation>Falha ao alocar o quadro de áudio</translation>
    </message>
    <message>
        <source>Failed to send audio frame to the encoder: %1</source>
        <translation>Falha ao enviar o quadro de áudio ao codificador: %1</translation>
    </message>
    <message>
        <source>Failed to allocate audio packet</source>
        <translation>Falha ao alocar o pacote de áudio</translation>
    </message>
    <message>
        <source>Failed to receive encoded packet: %1</source>
        <translation>Falha ao receber o pacote codificado: %1</translation>
    </message>
    <message>
        <source>Failed to write audio packet: %1</source>
        <translation>Falha ao gravar o pacote de áudio: %1</translation>
    </message>
    <message>
        <source>Slice limit reached.</source>
        <translation>Limite do segmento atingido.</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>O disco está cheio</translation>
    </message>
    <message>
        <source>The file name is too long</source>
        <translation>O nome do arquivo é muito longo</translation>
    </message>
</context>
<context>
    <name>MCsPL_ManagerPreprocessor</name>
    <message>
        <source>Recording stopped: reached %1 minute limit</source>
        <translation>Gravação interrompida: limite de %1 minutos atingido</translation>
    </message>
    <message>
        <source>Recording stopped: silence exceeded %1 seconds</source>
        <translation>Gravação interrompida: silêncio excedeu %1 segundos</translation>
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
        <translation>Retomar</translation>
    </message>
    <message>
        <source>Click to open Voice-to-Text settings</source>
        <translation>Clique para abrir as configurações de Voz para texto</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausado</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Gravando</translation>
    </message>
    <message>
        <source>Record Paused</source>
        <translation>Gravação pausada</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Target output folder is empty!</source>
        <translation>A pasta de destino está vazia!</translation>
    </message>
    <message>
        <source>Target output folder is not accessible:  %1</source>
        <translation>A pasta de destino não está acessível:  %1</translation>
    </message>
    <message>
        <source>The audio devices for the chosen recording mode are missing.</source>
        <translation>Os dispositivos de áudio do modo de gravação escolhido não estão disponíveis.</translation>
    </message>
    <message>
        <source>Target output format is empty!</source>
        <translation>O formato de saída está vazio!</translation>
    </message>
    <message>
        <source>Target output format is not supported!</source>
        <translation>O formato de saída não é suportado!</translation>
    </message>
    <message>
        <source>Failed to initialize audio pipeline!</source>
        <translation>Falha ao inicializar o pipeline de áudio!</translation>
    </message>
    <message>
        <source>start pipeline Manager failed!</source>
        <translation>Falha ao iniciar o gerenciador do pipeline!</translation>
    </message>
    <message>
        <source>Recording started in %1.</source>
        <translation>Gravação iniciada em %1.</translation>
    </message>
    <message>
        <source>The stopping condition has been met, and the recording program has stopped!</source>
        <translation>A condição de parada foi atingida e a gravação foi interrompida!</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>Motivo:</translation>
    </message>
    <message>
        <source>Stopping recording processes ... </source>
        <translation>Parando os processos de gravação... </translation>
    </message>
    <message>
        <source>The recording was stopped because the program was asked to end (%1).</source>
        <translation>A gravação foi interrompida porque foi solicitado o encerramento do programa (%1).</translation>
    </message>
    <message>
        <source>The program was asked to end (%1) before the recording started.</source>
        <translation>Foi solicitado o encerramento do programa (%1) antes do início da gravação.</translation>
    </message>
    <message>
        <source>No audio file was written.</source>
        <translation>Nenhum arquivo de áudio foi gravado.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Observação</translation>
    </message>
    <message>
        <source>The recording stopped because an audio source was lost.</source>
        <translation>A gravação foi interrompida porque uma fonte de áudio foi perdida.</translation>
    </message>
    <message>
        <source>The audio recorded before the loss is kept in the files.</source>
        <translation>O áudio gravado antes da perda foi mantido nos arquivos.</translation>
    </message>
    <message>
        <source>Initializing audio devices...</source>
        <translation>Inicializando dispositivos de áudio...</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Aguarde...</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtual</translation>
    </message>
    <message>
        <source>No Audio Source Selected</source>
        <translation>Nenhuma fonte de áudio selecionada</translation>
    </message>
    <message>
        <source>No audio device available</source>
        <translation>Nenhum dispositivo de áudio disponível</translation>
    </message>
    <message>
        <source>The sound server is not running.</source>
        <translation>O servidor de som não está em execução.</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>Motivo:</translation>
    </message>
    <message>
        <source>Switching audio source...</source>
        <translation>Trocando a fonte de áudio...</translation>
    </message>
    <message>
        <source>Failed to switch audio source!</source>
        <translation>Falha ao trocar a fonte de áudio!</translation>
    </message>
    <message>
        <source>Restarting audio pipeline...</source>
        <translation>Reiniciando o pipeline de áudio...</translation>
    </message>
    <message>
        <source>Failed to restart audio pipeline!</source>
        <translation>Falha ao reiniciar o pipeline de áudio!</translation>
    </message>
    <message>
        <source>Applying settings, please wait...</source>
        <translation>Aplicando as configurações, aguarde...</translation>
    </message>
    <message>
        <source>[Unrecognized]</source>
        <translation>[Não reconhecido]</translation>
    </message>
    <message>
        <source>No Audio Device</source>
        <translation>Nenhum dispositivo de áudio</translation>
    </message>
    <message>
        <source>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</source>
        <translation>Nenhum dispositivo de entrada (microfone) ou de saída (som do PC) de áudio foi detectado.
Conecte um dispositivo de áudio e tente novamente.</translation>
    </message>
    <message>
        <source>No Microphone</source>
        <translation>Nenhum microfone</translation>
    </message>
    <message>
        <source>No Output Device</source>
        <translation>Nenhum dispositivo de saída</translation>
    </message>
    <message>
        <source>Audio Input Devices Changed</source>
        <translation>Dispositivos de entrada de áudio alterados</translation>
    </message>
    <message>
        <source>The list of audio input devices has changed. </source>
        <translation>A lista de dispositivos de entrada de áudio foi alterada. </translation>
    </message>
    <message>
        <source>If you need to adjust your audio settings, please do so accordingly.</source>
        <translation>Se precisar, ajuste suas configurações de áudio de acordo.</translation>
    </message>
    <message>
        <source>Audio Output Devices Changed</source>
        <translation>Dispositivos de saída de áudio alterados</translation>
    </message>
    <message>
        <source>The list of audio output devices has changed. </source>
        <translation>A lista de dispositivos de saída de áudio foi alterada. </translation>
    </message>
    <message>
        <source>Low Microphone Input</source>
        <translation>Entrada do microfone baixa</translation>
    </message>
    <message>
        <source>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</source>
        <translation>Aproxime-se do microfone ou aumente o volume de entrada em Configurações =&gt; Efeitos =&gt; Ganho de volume.</translation>
    </message>
    <message>
        <source>Volume Note</source>
        <translation>Observação sobre o volume</translation>
    </message>
    <message>
        <source>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</source>
        <translation>Se o volume ficar abaixo de %1, será considerado silêncio. Você pode alterar esse limite em &lt;b&gt;Configurações → Sistema de ativação por voz → Limite de detecção de silêncio.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Voice-to-Text Help</source>
        <translation>Ajuda de Voz para texto</translation>
    </message>
    <message>
        <source>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</source>
        <translation>Este recurso converte fala em texto em tempo real e permite salvar os resultados como arquivos TXT, SRT ou DOCX. É necessária uma GPU compatível (NVIDIA, AMD ou Intel).</translation>
    </message>
    <message>
        <source>Checking schedule...</source>
        <translation>Verificando o agendamento...</translation>
    </message>
    <message>
        <source>Failed to check</source>
        <translation>Falha na verificação</translation>
    </message>
    <message>
        <source>No auto-recording plan(s)</source>
        <translation>Nenhum plano de gravação automática</translation>
    </message>
    <message>
        <source>No upcoming tasks in the next 30 minutes.</source>
        <translation>Nenhuma tarefa nos próximos 30&#xa0;minutos.</translation>
    </message>
    <message>
        <source>Upcoming in 30 min:</source>
        <translation>Nos próximos 30&#xa0;min:</translation>
    </message>
    <message>
        <source>Tallowick was not found in the program directory.</source>
        <translation>O Tallowick não foi encontrado na pasta do programa.</translation>
    </message>
    <message>
        <source>Failed to create temporary parameter file.</source>
        <translation>Falha ao criar o arquivo temporário de parâmetros.</translation>
    </message>
    <message>
        <source>Launching Scheduler Manager, please wait...</source>
        <translation>Iniciando o Gerenciador de agendamentos, aguarde...</translation>
    </message>
    <message>
        <source>Failed to launch Scheduler Manager:
%1</source>
        <translation>Falha ao iniciar o Gerenciador de agendamentos:
%1</translation>
    </message>
    <message>
        <source>Silent ( &lt; %1)</source>
        <translation>Silêncio ( &lt; %1)</translation>
    </message>
    <message>
        <source>Mic volume too low</source>
        <translation>Volume do microfone muito baixo</translation>
    </message>
    <message>
        <source>Mic volume normal</source>
        <translation>Volume do microfone normal</translation>
    </message>
    <message>
        <source>Voice-to-Text is not available: %1</source>
        <translation>Voz para texto indisponível: %1</translation>
    </message>
    <message>
        <source>Display Language</source>
        <translation>Idioma da interface</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>Gravar de:</translation>
    </message>
    <message>
        <source>Voice to Text :</source>
        <translation>Voz para texto:</translation>
    </message>
    <message>
        <source>show voice to text panel</source>
        <translation>mostrar o painel de Voz para texto</translation>
    </message>
    <message>
        <source>PC sounds and Mic</source>
        <translation>Som do PC e microfone</translation>
    </message>
    <message>
        <source>PC sounds</source>
        <translation>Som do PC</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microfone</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Auto Record</source>
        <translation>Gravação automática</translation>
    </message>
    <message>
        <source>Status: None</source>
        <translation>Status: nenhum</translation>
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
        <translation>Formato de saída:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Pasta de saída:</translation>
    </message>
    <message>
        <source>Choose a folder to store the audio files</source>
        <translation>Escolha uma pasta para armazenar os arquivos de áudio</translation>
    </message>
    <message>
        <source>Audio Player(Play audio files)</source>
        <translation>Player de áudio (reproduzir arquivos de áudio)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Gravar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>Parar após</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recentes</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>Nenhuma atividade recente</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>Ver tudo</translation>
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
        <translation>Não é possível estimar a duração da gravação.</translation>
    </message>
    <message>
        <source>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</source>
        <translation>Com as configurações atuais (%1 %2 Hz / %3 canais, %4 kbps), cada arquivo grava cerca de %5.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</source>
        <translation>A duração total estimada é de cerca de %1 (%2 %3 Hz / %4 canais, %5 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</source>
        <translation>Com as configurações atuais (%1 sem compressão), o tempo de gravação por arquivo depende da taxa de amostragem e dos canais do dispositivo.</translation>
    </message>
    <message>
        <source>Total duration depends on device sample rate and channels (%1 uncompressed).</source>
        <translation>A duração total depende da taxa de amostragem e dos canais do dispositivo (%1 sem compressão).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</source>
        <translation>Com as configurações atuais (%1 sem perdas, %2 Hz / %3 canais), cada arquivo grava aproximadamente de %4 a %5 (dependendo do conteúdo do áudio).</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</source>
        <translation>A duração total estimada é de aproximadamente %1 a %2 (%3 sem perdas, depende do conteúdo do áudio).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</source>
        <translation>Com as configurações atuais (%1 sem perdas), o tempo de gravação por arquivo depende do conteúdo do áudio e dos parâmetros do dispositivo.</translation>
    </message>
    <message>
        <source>Total duration depends on audio content and device parameters (%1 lossless).</source>
        <translation>A duração total depende do conteúdo do áudio e dos parâmetros do dispositivo (%1 sem perdas).</translation>
    </message>
    <message>
        <source>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</source>
        <translation>Com as configurações atuais (%1, taxa de bits média de cerca de %2, depende do conteúdo do áudio), cada arquivo grava aproximadamente de %3 a %4.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</source>
        <translation>A duração total estimada é de aproximadamente %1 a %2 (%3, taxa de bits média, depende do conteúdo do áudio).</translation>
    </message>
    <message>
        <source>With the current settings (%1 kbps), each file records about %2.</source>
        <translation>Com as configurações atuais (%1 kbps), cada arquivo grava cerca de %2.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1.</source>
        <translation>A duração total estimada é de cerca de %1.</translation>
    </message>
    <message>
        <source>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</source>
        <translation>Com as configurações atuais (VBR ~%1 kbps), cada arquivo grava aproximadamente de %2 a %3.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</source>
        <translation>A duração total estimada é de aproximadamente %1 a %2 (VBR %3 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</source>
        <translation>Com as configurações atuais (formato %1), o tempo de gravação por arquivo depende da taxa de bits real da codificação.</translation>
    </message>
    <message>
        <source>Total duration depends on the actual encoded bitrate.</source>
        <translation>A duração total depende da taxa de bits real da codificação.</translation>
    </message>
    <message>
        <source>Unable to estimate the file size.</source>
        <translation>Não é possível estimar o tamanho do arquivo.</translation>
    </message>
    <message>
        <source>The estimated size of each file is about %1.</source>
        <translation>O tamanho estimado de cada arquivo é de cerca de %1.</translation>
    </message>
    <message>
        <source>The file size depends on device sample rate and channels.</source>
        <translation>O tamanho do arquivo depende da taxa de amostragem e dos canais do dispositivo.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (depending on audio content).</source>
        <translation>O tamanho estimado de cada arquivo é de aproximadamente %1 a %2 (dependendo do conteúdo do áudio).</translation>
    </message>
    <message>
        <source>The file size depends on audio content and device parameters.</source>
        <translation>O tamanho do arquivo depende do conteúdo do áudio e dos parâmetros do dispositivo.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</source>
        <translation>O tamanho estimado de cada arquivo é de aproximadamente %1 a %2 (%3, a taxa de bits média depende do conteúdo do áudio).</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2.</source>
        <translation>O tamanho estimado de cada arquivo é de aproximadamente %1 a %2.</translation>
    </message>
    <message>
        <source>The file size depends on the actual encoded bitrate.</source>
        <translation>O tamanho do arquivo depende da taxa de bits real da codificação.</translation>
    </message>
    <message>
        <source>With the current settings, each file records up to %1.</source>
        <translation>Com as configurações atuais, cada arquivo grava até %1.</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>A gravação será interrompida quando um único arquivo atingir &lt;b&gt;%1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</source>
        <translation>A saída total desta sessão está limitada a &lt;b&gt;%1 MB&lt;/b&gt;. %2</translation>
    </message>
    <message>
        <source>The recording stops when either limit is reached first.</source>
        <translation>A gravação é interrompida quando qualquer um dos limites for atingido primeiro.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>Observação: no modo de divisão atual, cada arquivo não pode exceder &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; Para alterar isso, clique em &quot;Configurações&quot; -&gt; &quot;Limite por arquivo&quot; -&gt; &quot;Tipo de limite&quot;.</translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Open the folder in the file manager</source>
        <translation>Abrir a pasta no gerenciador de arquivos</translation>
    </message>
    <message>
        <source>Recording stopped: reached the stop time %1</source>
        <translation>Gravação interrompida: atingido o horário de parada %1</translation>
    </message>
    <message numerus="yes">
        <source>Recording stopped. %n file(s). Duration %1. Total %2.</source>
        <translation>
            <numerusform>Gravação interrompida. %n arquivo. Duração: %1. Total: %2.</numerusform>
            <numerusform>Gravação interrompida. %n arquivos. Duração: %1. Total: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s), %1 coming in 30m</source>
        <translation>
            <numerusform>%n tarefa, %1 nos próximos 30&#xa0;min</numerusform>
            <numerusform>%n tarefas, %1 nos próximos 30&#xa0;min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n segundo</numerusform>
            <numerusform>%n segundos</numerusform>
        </translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>estéreo</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 canais</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz.</source>
        <translation>%1 não pode codificar a %2 Hz.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2.</source>
        <translation>%1 não pode codificar em %2.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2 at %3 Hz %4.</source>
        <translation>%1 não pode codificar %2 a %3 Hz em %4.</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz %3 (%4).</source>
        <translation>%1 não pode codificar a %2 Hz em %3 (%4).</translation>
    </message>
    <message>
        <source>Choose other values for this format in the settings.</source>
        <translation>Escolha outros valores para este formato nas configurações.</translation>
    </message>
    <message>
        <source>A serious error occurred in the processing workflow! The recording has stopped.</source>
        <translation>Ocorreu um erro grave no fluxo de processamento! A gravação foi interrompida.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode does not split recordings: each recording is written to one file. To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>Observação: o modo de divisão atual não divide as gravações: cada gravação é gravada em um único arquivo. Para alterar isso, clique em &quot;Configurações&quot; -&gt; &quot;Limite por arquivo&quot; -&gt; &quot;Tipo de limite&quot;.</translation>
    </message>
    <message>
        <source>The sound server does not answer.</source>
        <translation>O servidor de som não responde.</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>Dispositivo desconhecido</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (ausente)</translation>
    </message>
    <message>
        <source>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;%1&quot; mode.</source>
        <translation>O modo de gravação atual requer um microfone, mas nenhum microfone foi detectado.
Conecte um microfone ou mude para o modo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No microphone device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>Nenhum microfone foi detectado. O modo de gravação será alterado para &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;%1&quot; mode.</source>
        <translation>O modo de gravação atual requer um dispositivo de saída de som do PC, mas nenhum foi detectado.
Conecte um dispositivo de saída de áudio ou mude para o modo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No PC sound output device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>Nenhum dispositivo de saída de som do PC foi detectado. O modo de gravação será alterado para &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>Aguardando o servidor de som...</translation>
    </message>
    <message>
        <source>Waiting for the audio devices...</source>
        <translation>Aguardando os dispositivos de áudio...</translation>
    </message>
    <message>
        <source>Files kept: %1</source>
        <translation>Arquivos mantidos: %1</translation>
    </message>
    <message>
        <source>No microphone was found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>Nenhum microfone foi encontrado no início da execução: apenas o som do PC foi gravado.</translation>
    </message>
    <message>
        <source>The microphone &quot;%1&quot; was not found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>O microfone &quot;%1&quot; não foi encontrado no início da execução: apenas o som do PC foi gravado.</translation>
    </message>
    <message>
        <source>No PC sound output device was found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>Nenhum dispositivo de saída de som do PC foi encontrado no início da execução: apenas o microfone foi gravado.</translation>
    </message>
    <message>
        <source>The PC sound output device &quot;%1&quot; was not found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>O dispositivo de saída de som do PC &quot;%1&quot; não foi encontrado no início da execução: apenas o microfone foi gravado.</translation>
    </message>
</context>
<context>
    <name>MCsQtDownloader</name>
    <message>
        <source>Only https addresses can be downloaded: %1</source>
        <translation>Somente endereços https podem ser baixados: %1</translation>
    </message>
    <message>
        <source>Failed to create network request</source>
        <translation>Falha ao criar a solicitação de rede</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>Download completed successfully</source>
        <translation>Download concluído com sucesso</translation>
    </message>
    <message>
        <source>Too many redirects (limit: %1)</source>
        <translation>Redirecionamentos demais (limite: %1)</translation>
    </message>
    <message>
        <source>Redirect to an insecure address refused: %1</source>
        <translation>Redirecionamento para um endereço não seguro recusado: %1</translation>
    </message>
    <message>
        <source>Failed to create redirected request</source>
        <translation>Falha ao criar a solicitação redirecionada</translation>
    </message>
    <message>
        <source>Connection to server timed out (no data for %1 seconds)</source>
        <translation>A conexão com o servidor expirou (nenhum dado por %1 segundos)</translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation>Erro de rede desconhecido</translation>
    </message>
    <message>
        <source>Download cancelled by user</source>
        <translation>Download cancelado pelo usuário</translation>
    </message>
    <message>
        <source>The download host is not configured. Set the host name in the recorder&apos;s settings file.</source>
        <translation>O servidor de download não está configurado. Informe o nome do servidor no arquivo de configurações do gravador.</translation>
    </message>
    <message>
        <source>The download host &quot;%1&quot; is not configured: it is a placeholder name. Set the real host name in the recorder&apos;s settings file.</source>
        <translation>O servidor de download &quot;%1&quot; não está configurado: é um nome de exemplo. Informe o nome real do servidor no arquivo de configurações do gravador.</translation>
    </message>
</context>
<context>
    <name>MCsRecordSettingsDialog</name>
    <message>
        <source>Virtual</source>
        <translation>Virtual</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>Configurações de gravação</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Mixed (Output + Input)</source>
        <translation>Misto (saída + entrada)</translation>
    </message>
    <message>
        <source>Only PC Sound (Output)</source>
        <translation>Somente som do PC (saída)</translation>
    </message>
    <message>
        <source>Only Microphone (Input)</source>
        <translation>Somente microfone (entrada)</translation>
    </message>
    <message>
        <source>Adjust the volume ratio</source>
        <translation>Ajustar a proporção de volume</translation>
    </message>
    <message>
        <source>Adjust the balance between microphone input and PC audio in the final recording.</source>
        <translation>Ajuste o equilíbrio entre a entrada do microfone e o som do PC na gravação final.</translation>
    </message>
    <message>
        <source>Mic Volume</source>
        <translation>Volume do microfone</translation>
    </message>
    <message>
        <source>PC Volume</source>
        <translation>Volume do PC</translation>
    </message>
    <message>
        <source>Input Devices (Microphone)</source>
        <translation>Dispositivos de entrada (microfone)</translation>
    </message>
    <message>
        <source>Default input: (not detected)</source>
        <translation>Entrada padrão: (não detectada)</translation>
    </message>
    <message>
        <source>System Playback Devices (Output)</source>
        <translation>Dispositivos de reprodução do sistema (saída)</translation>
    </message>
    <message>
        <source>Default output: (not detected)</source>
        <translation>Saída padrão: (não detectada)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Loading audio devices...</source>
        <translation>Carregando dispositivos de áudio...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>Aguarde</translation>
    </message>
    <message>
        <source>Current OS Default output: %1</source>
        <translation>Saída padrão atual do sistema: %1</translation>
    </message>
    <message>
        <source>Current OS Default input: %1</source>
        <translation>Entrada padrão atual do sistema: %1</translation>
    </message>
    <message>
        <source>PC audio is louder in the mix.</source>
        <translation>O som do PC fica mais alto na mixagem.</translation>
    </message>
    <message>
        <source>Balanced mix between microphone and PC audio.</source>
        <translation>Mixagem equilibrada entre microfone e som do PC.</translation>
    </message>
    <message>
        <source>Microphone is louder in the mix.</source>
        <translation>O microfone fica mais alto na mixagem.</translation>
    </message>
    <message>
        <source>The sound server is not running. The devices are listed again as soon as it answers.</source>
        <translation>O servidor de som não está em execução. Os dispositivos voltam a ser listados assim que ele responder.</translation>
    </message>
    <message>
        <source>The sound server does not answer. The devices are listed again as soon as it answers.</source>
        <translation>O servidor de som não responde. Os dispositivos voltam a ser listados assim que ele responder.</translation>
    </message>
</context>
<context>
    <name>MCsScheduledStart</name>
    <message>
        <source>The scheduled recording was not started: %1</source>
        <translation>A gravação agendada não foi iniciada: %1</translation>
    </message>
</context>
<context>
    <name>MCsSettingsDialog</name>
    <message>
        <source>Low</source>
        <translation>Baixo</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Médio</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Arquivos</translation>
    </message>
    <message>
        <source>Voice Activation System</source>
        <translation>Sistema de ativação por voz</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Efeitos</translation>
    </message>
    <message>
        <source>File Length Limitation</source>
        <translation>Limite por arquivo</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>Teclas de atalho</translation>
    </message>
    <message>
        <source>Voice to Text</source>
        <translation>Voz para texto</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>Gravar de:</translation>
    </message>
    <message>
        <source>PC Sounds and Microphone</source>
        <translation>Som do PC e microfone</translation>
    </message>
    <message>
        <source>PC Sounds</source>
        <translation>Som do PC</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microfone</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Configurações de áudio</translation>
    </message>
    <message>
        <source>enable VBR if supported</source>
        <translation>ativar VBR se houver suporte</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Formato de saída:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Taxa de bits:</translation>
    </message>
    <message>
        <source>Audio Sample:</source>
        <translation>Amostragem:</translation>
    </message>
    <message>
        <source>Audio Channels:</source>
        <translation>Canais de áudio:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Pasta de saída:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Procurar...</translation>
    </message>
    <message>
        <source>Specify prefix for the file name:</source>
        <translation>Prefixo do nome do arquivo:</translation>
    </message>
    <message>
        <source>(Optional)</source>
        <translation>(Opcional)</translation>
    </message>
    <message>
        <source>Specify the naming convention:</source>
        <translation>Padrão de nomenclatura:</translation>
    </message>
    <message>
        <source>Only the following placeholders are supported:
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
&quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</source>
        <translation>Somente os seguintes marcadores são suportados:
&quot;YYYY&quot; para o ano, &quot;MM&quot; para o mês, &quot;DD&quot; para o dia do mês
&quot;hh&quot; para a hora, &quot;mm&quot; para o minuto e &quot;ss&quot; para o segundo.</translation>
    </message>
    <message>
        <source>Silence detection threshold:</source>
        <translation>Limite de detecção de silêncio:</translation>
    </message>
    <message>
        <source>It recongnizes input level below the threshold as silence.</source>
        <translation>Um nível de entrada abaixo do limite é considerado silêncio.</translation>
    </message>
    <message>
        <source>Refer:</source>
        <translation>Referência:</translation>
    </message>
    <message>
        <source>Very quiet (breathing, whispering)  </source>
        <translation>Muito baixo (respiração, sussurro)  </translation>
    </message>
    <message>
        <source>Quiet environment (library, soft room tone)  </source>
        <translation>Ambiente silencioso (biblioteca, sala tranquila)  </translation>
    </message>
    <message>
        <source>Moderate background noise (office, home ambience)  </source>
        <translation>Ruído de fundo moderado (escritório, ambiente doméstico)  </translation>
    </message>
    <message>
        <source>Normal conversation level at 1 meter</source>
        <translation>Conversa normal a 1 metro</translation>
    </message>
    <message>
        <source>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</source>
        <translation>Observação: o programa usa todos os dados de voz capturados para determinar se há silêncio, com base na opção &quot;Gravar de&quot; selecionada.</translation>
    </message>
    <message>
        <source>Start/Pause Mode</source>
        <translation>Modo iniciar/pausar</translation>
    </message>
    <message>
        <source>Pause recording after</source>
        <translation>Pausar a gravação após</translation>
    </message>
    <message>
        <source>seconds of silence. </source>
        <translation>segundos de silêncio. </translation>
    </message>
    <message>
        <source>Continue recording(write sound data to current file) when sound are detected.</source>
        <translation>Continuar a gravação (gravar o som no arquivo atual) quando houver som.</translation>
    </message>
    <message>
        <source>Start a new recording(write sound data to new file) when sound are detected.</source>
        <translation>Iniciar uma nova gravação (gravar o som em um novo arquivo) quando houver som.</translation>
    </message>
    <message>
        <source>Stop recording after</source>
        <translation>Parar a gravação após</translation>
    </message>
    <message>
        <source>seconds of silence.</source>
        <translation>segundos de silêncio.</translation>
    </message>
    <message>
        <source>Noise suppression mode</source>
        <translation>Modo de supressão de ruído</translation>
    </message>
    <message>
        <source>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</source>
        <translation>A supressão de ruído reduz o ruído de fundo para que suas gravações soem mais limpas e nítidas.</translation>
    </message>
    <message>
        <source>Volume Gain:</source>
        <translation>Ganho de volume:</translation>
    </message>
    <message>
        <source>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</source>
        <translation>[Somente microfone] O ganho de volume aumenta a intensidade do áudio para que tudo soe mais forte e destacado.</translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation>Tipo de limite</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Segundos</translation>
    </message>
    <message>
        <source>FLL mode</source>
        <translation>Modo de limite</translation>
    </message>
    <message>
        <source>Create a new file when the limit is reached.</source>
        <translation>Criar um novo arquivo quando o limite for atingido.</translation>
    </message>
    <message>
        <source>Stop recording when the limit is reached.</source>
        <translation>Parar a gravação quando o limite for atingido.</translation>
    </message>
    <message>
        <source>Limit total output size per recording process.</source>
        <translation>Limitar o tamanho total da saída por gravação.</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Once reach the limitation, the record process will be stopped.</source>
        <translation>Ao atingir o limite, a gravação será interrompida.</translation>
    </message>
    <message>
        <source>Start / Stop:</source>
        <translation>Iniciar / Parar:</translation>
    </message>
    <message>
        <source>Enable Voice to Text</source>
        <translation>Ativar Voz para texto</translation>
    </message>
    <message>
        <source>Voice to Text is disabled.</source>
        <translation>Voz para texto está desativado.</translation>
    </message>
    <message>
        <source>Voice to Text Settings</source>
        <translation>Configurações de Voz para texto</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>Baixar...</translation>
    </message>
    <message>
        <source>Download a model from the official repository</source>
        <translation>Baixar um modelo do repositório oficial</translation>
    </message>
    <message>
        <source>Enable Flash Attention (requires compatible GPU)</source>
        <translation>Ativar Flash Attention (requer GPU compatível)</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Modelo:</translation>
    </message>
    <message>
        <source>GPU Device:</source>
        <translation>Dispositivo GPU:</translation>
    </message>
    <message>
        <source>No-Speech Filter Threshold : </source>
        <translation>Limite do filtro de ausência de fala: </translation>
    </message>
    <message>
        <source>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</source>
        <translation>Probabilidade de o áudio não conter fala. Valores altos são marcados como [Não reconhecido].</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>automático</translation>
    </message>
    <message>
        <source>(determined by sample rate)</source>
        <translation>(determinada pela taxa de amostragem)</translation>
    </message>
    <message>
        <source>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</source>
        <translation>Os formatos PCM (WAV, AIFF etc.) têm taxa de bits fixa, baseada na taxa de amostragem, nos canais e na profundidade de bits.</translation>
    </message>
    <message>
        <source>(lossless, varies by content)</source>
        <translation>(sem perdas, varia com o conteúdo)</translation>
    </message>
    <message>
        <source>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</source>
        <translation>Os formatos sem perdas (FLAC etc.) têm taxa de bits variável, que depende do conteúdo do áudio.</translation>
    </message>
    <message>
        <source> (Mono)</source>
        <translation> (Mono)</translation>
    </message>
    <message>
        <source> (Stereo)</source>
        <translation> (Estéreo)</translation>
    </message>
    <message>
        <source>What is VBR?</source>
        <translation>O que é VBR?</translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</source>
        <translation>O VBR (Variable Bit Rate, taxa de bits variável) permite que o codificador ajuste a taxa de bits dinamicamente conforme a complexidade do áudio. Isso pode resultar em melhor qualidade geral e arquivos menores em comparação com o CBR (Constant Bit Rate, taxa de bits constante), que usa uma taxa fixa durante toda a gravação.</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Selecionar pasta de saída</translation>
    </message>
    <message>
        <source>(No controller available)</source>
        <translation>(Nenhum controlador disponível)</translation>
    </message>
    <message>
        <source>(No models found)</source>
        <translation>(Nenhum modelo encontrado)</translation>
    </message>
    <message>
        <source>No GPU devices found</source>
        <translation>Nenhum dispositivo GPU encontrado</translation>
    </message>
    <message>
        <source>(None) - %1</source>
        <translation>(Nenhum) - %1</translation>
    </message>
    <message>
        <source> (not supported by model)</source>
        <translation> (não suportado pelo modelo)</translation>
    </message>
    <message>
        <source>Model and system configuration are compatible.</source>
        <translation>O modelo e a configuração do sistema são compatíveis.</translation>
    </message>
    <message>
        <source>Cannot enable: No model available. Please download a model first.</source>
        <translation>Não é possível ativar: nenhum modelo disponível. Baixe um modelo primeiro.</translation>
    </message>
    <message>
        <source>Voice to Text is enabled.</source>
        <translation>Voz para texto está ativado.</translation>
    </message>
    <message>
        <source>Warning: No GPU device found. Running on CPU may be very slow.</source>
        <translation>Aviso: nenhum dispositivo GPU encontrado. A execução na CPU pode ser muito lenta.</translation>
    </message>
    <message>
        <source>Downloading model meta, please wait...</source>
        <translation>Baixando os metadados do modelo, aguarde...</translation>
    </message>
    <message>
        <source>Cannot open meta file for reading.</source>
        <translation>Não é possível abrir o arquivo de metadados para leitura.</translation>
    </message>
    <message>
        <source>Cannot download meta file: </source>
        <translation>Não é possível baixar o arquivo de metadados: </translation>
    </message>
    <message>
        <source>Invalid meta file format.</source>
        <translation>Formato do arquivo de metadados inválido.</translation>
    </message>
    <message>
        <source>No models available for download. Please contact support agents.</source>
        <translation>Nenhum modelo disponível para download. Entre em contato com o suporte.</translation>
    </message>
    <message>
        <source>Invalid model selection.</source>
        <translation>Seleção de modelo inválida.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informação</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is already downloaded at:
%2</source>
        <translation>O modelo &quot;%1&quot; já foi baixado em:
%2</translation>
    </message>
    <message>
        <source>Downloading files...</source>
        <translation>Baixando arquivos...</translation>
    </message>
    <message>
        <source>Downloading model file...
You may cancel and resume later.</source>
        <translation>Baixando o arquivo do modelo...
Você pode cancelar e retomar depois.</translation>
    </message>
    <message>
        <source>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</source>
        <translation>Atual: %1% — Filtragem rigorosa. Adequada para ambientes silenciosos com fala clara. Pode perder parte da fala válida em condições ruidosas.</translation>
    </message>
    <message>
        <source>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</source>
        <translation>Atual: %1% — Filtragem moderada. Adequada para legendas em tempo real e uso diário. Equilibra a preservação da fala válida e a filtragem de ruído.</translation>
    </message>
    <message>
        <source>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</source>
        <translation>Atual: %1% — Filtragem padrão (recomendada). Boa para gravação em geral e transcrição de reuniões. Equilíbrio entre falsos positivos e fala perdida.</translation>
    </message>
    <message>
        <source>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</source>
        <translation>Atual: %1% — Filtragem flexível. Mantém a maioria dos segmentos de áudio, inclusive os duvidosos. Adequada para ambientes ruidosos ou fala em volume baixo, para não perder conteúdo.</translation>
    </message>
    <message>
        <source>Voice to Text: No model selected. Please select a model or disable the feature.</source>
        <translation>Voz para texto: nenhum modelo selecionado. Selecione um modelo ou desative o recurso.</translation>
    </message>
    <message>
        <source>Voice to Text: %1</source>
        <translation>Voz para texto: %1</translation>
    </message>
    <message>
        <source>Output directory does not exist: %1</source>
        <translation>A pasta de saída não existe: %1</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Erro de validação</translation>
    </message>
    <message>
        <source>Voice-to-Text language is not selected or invalid.</source>
        <translation>O idioma de Voz para texto não está selecionado ou é inválido.</translation>
    </message>
    <message>
        <source>Voice-to-Text model path is empty.</source>
        <translation>O caminho do modelo de Voz para texto está vazio.</translation>
    </message>
    <message>
        <source>Voice-to-Text model file does not exist.</source>
        <translation>O arquivo do modelo de Voz para texto não existe.</translation>
    </message>
    <message>
        <source>Selected GPU device ID (%1) is invalid. Total available devices: %2.</source>
        <translation>O ID do dispositivo GPU selecionado (%1) é inválido. Total de dispositivos disponíveis: %2.</translation>
    </message>
    <message>
        <source>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</source>
        <translation>A memória livre de GPU disponível (%1 MB) no dispositivo &quot;%2&quot; pode ser insuficiente para o modelo de Voz para texto selecionado (requisito estimado: %3 MB).

O modelo pode não carregar ou não funcionar corretamente.</translation>
    </message>
    <message>
        <source>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</source>
        <translation>A memória do sistema disponível (%1 MB) pode ser insuficiente para o modelo de Voz para texto selecionado (requisito estimado: %2 MB).

O modelo pode não carregar ou não funcionar corretamente.</translation>
    </message>
    <message>
        <source>Downloaded file not found: </source>
        <translation>Arquivo baixado não encontrado: </translation>
    </message>
    <message>
        <source>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</source>
        <translation>O arquivo baixado está corrompido (md5 baixado: %1, md5 correto: %2)! Baixe novamente para resolver o problema!</translation>
    </message>
    <message>
        <source>Failed to move downloaded file to target location.</source>
        <translation>Falha ao mover o arquivo baixado para o local de destino.</translation>
    </message>
    <message>
        <source>In file names, / \ : * ? &quot; &lt; &gt; | become &quot;_&quot; and leading dots are dropped.</source>
        <translation>Nos nomes de arquivo, / \ : * ? &quot; &lt; &gt; | viram &quot;_&quot; e os pontos iniciais são removidos.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Deseja continuar?</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>Exemplo: %1</translation>
    </message>
    <message>
        <source>Voice-to-Text model file cannot be read as a whisper model.</source>
        <translation>O arquivo do modelo de Voz para texto não pode ser lido como um modelo Whisper.</translation>
    </message>
</context>
<context>
    <name>MCsSubtitlePanel</name>
    <message>
        <source>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</source>
        <translation>Dependendo do desempenho do seu computador, as legendas podem aparecer com atraso de %1 a %2 segundos.</translation>
    </message>
    <message>
        <source>Live Subtitles</source>
        <translation>Legendas ao vivo</translation>
    </message>
    <message>
        <source>Auto-scroll to latest subtitles</source>
        <translation>Rolar automaticamente para as legendas mais recentes</translation>
    </message>
    <message>
        <source>Copy all subtitles to clipboard</source>
        <translation>Copiar todas as legendas para a área de transferência</translation>
    </message>
    <message>
        <source>Clear all subtitles</source>
        <translation>Limpar todas as legendas</translation>
    </message>
    <message>
        <source>Close panel</source>
        <translation>Fechar painel</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Página acima</translation>
    </message>
    <message>
        <source>Scroll Up One Line</source>
        <translation>Rolar uma linha para cima</translation>
    </message>
    <message>
        <source>Scroll Down One Line</source>
        <translation>Rolar uma linha para baixo</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Página abaixo</translation>
    </message>
    <message>
        <source>Include timestamps when saving</source>
        <translation>Incluir marcas de tempo ao salvar</translation>
    </message>
    <message>
        <source>Save TXT</source>
        <translation>Salvar TXT</translation>
    </message>
    <message>
        <source>Save SRT</source>
        <translation>Salvar SRT</translation>
    </message>
    <message>
        <source>Save DOCX</source>
        <translation>Salvar DOCX</translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation>Não é possível gravar no arquivo: %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Observação</translation>
    </message>
    <message>
        <source>No subtitle data available.</source>
        <translation>Nenhum dado de legenda disponível.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Save as TXT</source>
        <translation>Salvar como TXT</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Arquivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>TXT file saved to:
%1</source>
        <translation>Arquivo TXT salvo em:
%1</translation>
    </message>
    <message>
        <source>Save as SRT</source>
        <translation>Salvar como SRT</translation>
    </message>
    <message>
        <source>SRT Subtitle Files (*.srt)</source>
        <translation>Arquivos de legenda SRT (*.srt)</translation>
    </message>
    <message>
        <source>SRT file saved to:
%1</source>
        <translation>Arquivo SRT salvo em:
%1</translation>
    </message>
    <message>
        <source>Save as DOCX</source>
        <translation>Salvar como DOCX</translation>
    </message>
    <message>
        <source>DOCX Files (*.docx)</source>
        <translation>Arquivos DOCX (*.docx)</translation>
    </message>
    <message>
        <source>DOCX file saved to:
%1</source>
        <translation>Arquivo DOCX salvo em:
%1</translation>
    </message>
</context>
<context>
    <name>MCsUserOpLogManager</name>
    <message>
        <source>Schedule</source>
        <translation>Agendado</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Básico</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Agora mesmo</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>%n dia atrás</numerusform>
            <numerusform>%n dias atrás</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>%n hora atrás</numerusform>
            <numerusform>%n horas atrás</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>%n minuto atrás</numerusform>
            <numerusform>%n minutos atrás</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsVoiceToTextLink</name>
    <message>
        <source>Voice-to-Text Initialization Failed</source>
        <translation>Falha na inicialização de Voz para texto</translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed! Reason:
</source>
        <translation>Falha na inicialização de Voz para texto! Motivo:
</translation>
    </message>
    <message>
        <source>Initializing Voice-to-Text model, please wait...</source>
        <translation>Inicializando o modelo de voz para texto, aguarde...</translation>
    </message>
    <message>
        <source>Closing Voice to Text engine, please wait...</source>
        <translation>Fechando o mecanismo de voz para texto, aguarde...</translation>
    </message>
</context>
<context>
    <name>MCsWhisperModelSelectDialog</name>
    <message>
        <source>Select a Voice to Text Model to download</source>
        <translation>Selecione um modelo de Voz para texto para baixar</translation>
    </message>
    <message>
        <source>Please select a Voice to Text model to download:</source>
        <translation>Selecione um modelo de Voz para texto para baixar:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Básico</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Médio</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Melhor</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mic</source>
        <translation>Microfone</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Alto-falante</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>automático</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Download failed: </source>
        <translation>Falha no download: </translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Sucesso</translation>
    </message>
    <message>
        <source>Download completed! Average speed: %1 KB/s</source>
        <translation>Download concluído! Velocidade média: %1 KB/s</translation>
    </message>
</context>
<context>
    <name>aboutdlg</name>
    <message>
        <source>Contact Us</source>
        <translation>Fale conosco</translation>
    </message>
    <message>
        <source>About us</source>
        <translation>Sobre nós</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Versão: </translation>
    </message>
    <message>
        <source>Recording made simple for everyone.</source>
        <translation>Gravar ficou simples para todos.</translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation>Página inicial:</translation>
    </message>
    <message>
        <source>Support Center:</source>
        <translation>Central de suporte:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
