<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Dialog</name>
    <message>
        <source>Batch Rename</source>
        <translation>Renombrar por lotes</translation>
    </message>
    <message>
        <source>Please choose the batch to rename:</source>
        <translation>Elija el lote que desea renombrar:</translation>
    </message>
    <message>
        <source>New Batch Name:</source>
        <translation>Nuevo nombre del lote:</translation>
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
        <translation>Error</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>Sin subtítulos</translation>
    </message>
    <message>
        <source>Failed to play:
%1

Reason:
%2</source>
        <translation>No se pudo reproducir:
%1

Motivo:
%2</translation>
    </message>
    <message>
        <source>Loading audio files...</source>
        <translation>Cargando archivos de audio...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere...</translation>
    </message>
    <message>
        <source>Loading: %1
(%2 / %3)</source>
        <translation>Cargando: %1
(%2 / %3)</translation>
    </message>
    <message>
        <source>Add audio files</source>
        <translation>Añadir archivos de audio</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>[File Error]</source>
        <translation>[Error de archivo]</translation>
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
        <translation>%1 canales</translation>
    </message>
    <message>
        <source>No track</source>
        <translation>Sin pista</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Sin archivo</translation>
    </message>
    <message>
        <source>Total: 0:00</source>
        <translation>Total: 0:00</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Failed to open file for writing: %1</source>
        <translation>No se pudo abrir el archivo para escribir: %1</translation>
    </message>
    <message>
        <source>Failed to open file for reading: %1</source>
        <translation>No se pudo abrir el archivo para leer: %1</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>Guardar lista de reproducción</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Archivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>Load Playlist</source>
        <translation>Cargar lista de reproducción</translation>
    </message>
    <message>
        <source>&amp;Open file folder</source>
        <translation>&amp;Abrir carpeta del archivo</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Propiedades</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>No files available for batch rename.</source>
        <translation>No hay archivos para renombrar por lotes.</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Renombrar por lotes</translation>
    </message>
    <message>
        <source>No file was renamed.</source>
        <translation>No se renombró ningún archivo.</translation>
    </message>
    <message>
        <source>Invalid website URL.</source>
        <translation>Dirección web no válida.</translation>
    </message>
    <message>
        <source>Failed to open website:
%1</source>
        <translation>No se pudo abrir el sitio web:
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
        <translation>Avanzar</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Velocidad de reproducción</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Repeat One</source>
        <translation>Repetir una</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>Repetir todas</translation>
    </message>
    <message>
        <source>Play All Once</source>
        <translation>Reproducir todas una vez</translation>
    </message>
    <message>
        <source>Play Mode</source>
        <translation>Modo de reproducción</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>LISTA DE REPRODUCCIÓN</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Añadir archivos</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Quitar selección</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Quitar todo</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>Guardar lista</translation>
    </message>
    <message>
        <source>Load List</source>
        <translation>Cargar lista</translation>
    </message>
    <message>
        <source>Edit your recordings: try our free audio editing tools.</source>
        <translation>Edite sus grabaciones: pruebe nuestras herramientas gratuitas de edición de audio.</translation>
    </message>
    <message>
        <source>Get it</source>
        <translation>Obtener</translation>
    </message>
    <message>
        <source>The audio output could not be opened.</source>
        <translation>No se pudo abrir la salida de audio.</translation>
    </message>
    <message>
        <source>The audio output stopped working.</source>
        <translation>La salida de audio dejó de funcionar.</translation>
    </message>
</context>
<context>
    <name>MCsBatchRenamer</name>
    <message>
        <source>The new name is empty.</source>
        <translation>El nuevo nombre está vacío.</translation>
    </message>
    <message>
        <source>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation>El nuevo nombre no puede contener &quot;/&quot;, &quot;\&quot; ni &quot;..&quot;.</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 ya existe</translation>
    </message>
    <message>
        <source>it could not be renamed</source>
        <translation>no se pudo renombrar</translation>
    </message>
    <message>
        <source>its subtitle could not be renamed</source>
        <translation>no se pudo renombrar su subtítulo</translation>
    </message>
    <message>
        <source>renamed, but its subtitle %1 kept its name</source>
        <translation>renombrado, pero su subtítulo %1 conservó su nombre</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) kept their names:</source>
        <translation>
            <numerusform>%n archivo conservó su nombre:</numerusform>
            <numerusform>%n archivos conservaron su nombre:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsCaptureEndTexts</name>
    <message>
        <source>PC sound capture stopped: the output device was removed</source>
        <translation>Captura del sonido del PC detenida: se retiró el dispositivo de salida</translation>
    </message>
    <message>
        <source>PC sound capture stopped: the sound server went away</source>
        <translation>Captura del sonido del PC detenida: el servidor de sonido dejó de responder</translation>
    </message>
    <message>
        <source>PC sound capture stopped: reading failed</source>
        <translation>Captura del sonido del PC detenida: falló la lectura</translation>
    </message>
    <message>
        <source>PC sound capture stopped: %1</source>
        <translation>Captura del sonido del PC detenida: %1</translation>
    </message>
    <message>
        <source>Cannot capture PC sound: %1</source>
        <translation>No se puede capturar el sonido del PC: %1</translation>
    </message>
    <message>
        <source>Microphone capture stopped: %1 is no longer available</source>
        <translation>Captura del micrófono detenida: %1 ya no está disponible</translation>
    </message>
    <message>
        <source>Microphone capture stopped: the sound server went away</source>
        <translation>Captura del micrófono detenida: el servidor de sonido dejó de responder</translation>
    </message>
    <message>
        <source>Capture stopped: the sound server went away</source>
        <translation>Captura detenida: el servidor de sonido dejó de responder</translation>
    </message>
</context>
<context>
    <name>MCsFilePropertyDialog</name>
    <message>
        <source>File Properties</source>
        <translation>Propiedades del archivo</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>El archivo no existe.</translation>
    </message>
    <message>
        <source>[Basic Information]
</source>
        <translation>[Información básica]
</translation>
    </message>
    <message>
        <source>File Name: %1
</source>
        <translation>Nombre de archivo: %1
</translation>
    </message>
    <message>
        <source>Path: %1
</source>
        <translation>Ruta: %1
</translation>
    </message>
    <message>
        <source>Size: %1 KB
</source>
        <translation>Tamaño: %1 KB
</translation>
    </message>
    <message>
        <source>Created: %1
</source>
        <translation>Creado: %1
</translation>
    </message>
    <message>
        <source>Modified: %1
</source>
        <translation>Modificado: %1
</translation>
    </message>
    <message>
        <source>[Audio Information]
</source>
        <translation>[Información de audio]
</translation>
    </message>
    <message>
        <source>Duration: %1
</source>
        <translation>Duración: %1
</translation>
    </message>
    <message>
        <source>Bitrate: %1 kbps
</source>
        <translation>Tasa de bits: %1 kbps
</translation>
    </message>
    <message>
        <source>Sample Rate: %1 Hz
</source>
        <translation>Frecuencia de muestreo: %1 Hz
</translation>
    </message>
    <message>
        <source>Channels: %1
</source>
        <translation>Canales: %1
</translation>
    </message>
    <message>
        <source>Audio information not available.
</source>
        <translation>Información de audio no disponible.
</translation>
    </message>
</context>
<context>
    <name>MCsLogViewerDialog</name>
    <message>
        <source>Activity Log</source>
        <translation>Registro de actividad</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fallido</translation>
    </message>
    <message>
        <source>Clear Logs</source>
        <translation>Borrar registros</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all logs? This action cannot be undone.</source>
        <translation>¿Seguro que desea borrar todos los registros? Esta acción no se puede deshacer.</translation>
    </message>
</context>
<context>
    <name>MCsPL_AudioFileAutoEncoder</name>
    <message>
        <source>Session size limit reached.</source>
        <translation>Se alcanzó el límite de tamaño de la sesión.</translation>
    </message>
    <message>
        <source>No encoder found for format %1</source>
        <translation>No se encontró ningún codificador para el formato %1</translation>
    </message>
    <message>
        <source>Failed to allocate codec context</source>
        <translation>No se pudo asignar el contexto del códec</translation>
    </message>
    <message>
        <source>Failed to open codec: %1</source>
        <translation>No se pudo abrir el códec: %1</translation>
    </message>
    <message>
        <source>Unsupported input sample format</source>
        <translation>Formato de muestra de entrada no compatible</translation>
    </message>
    <message>
        <source>swr init failed</source>
        <translation>Error al inicializar swr</translation>
    </message>
    <message>
        <source>av_audio_fifo_alloc failed</source>
        <translation>Error en av_audio_fifo_alloc</translation>
    </message>
    <message>
        <source>Failed to open output file: %1</source>
        <translation>No se pudo abrir el archivo de salida: %1</translation>
    </message>
    <message>
        <source>Failed to allocate output context</source>
        <translation>No se pudo asignar el contexto de salida</translation>
    </message>
    <message>
        <source>Failed to create stream</source>
        <translation>No se pudo crear el flujo</translation>
    </message>
    <message>
        <source>Failed to write header</source>
        <translation>No se pudo escribir el encabezado</translation>
    </message>
    <message>
        <source>av_samples_alloc failed</source>
        <translation>Error en av_samples_alloc</translation>
    </message>
    <message>
        <source>swr_convert failed</source>
        <translation>Error en swr_convert</translation>
    </message>
    <message>
        <source>av_audio_fifo_write failed</source>
        <translation>Error en av_audio_fifo_write</translation>
    </message>
    <message>
        <source>Failed to allocate audio frame</source>
        <translation>No se pudo asignar el fotograma de audio</translation>
    </message>
    <message>
        <source>Failed to send audio frame to the encoder: %1</source>
        <translation>No se pudo enviar el fotograma de audio al codificador: %1</translation>
    </message>
    <message>
        <source>Failed to allocate audio packet</source>
        <translation>No se pudo asignar el paquete de audio</translation>
    </message>
    <message>
        <source>Failed to receive encoded packet: %1</source>
        <translation>No se pudo recibir el paquete codificado: %1</translation>
    </message>
    <message>
        <source>Failed to write audio packet: %1</source>
        <translation>No se pudo escribir el paquete de audio: %1</translation>
    </message>
    <message>
        <source>Slice limit reached.</source>
        <translation>Se alcanzó el límite de segmentos.</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>El disco está lleno</translation>
    </message>
    <message>
        <source>The file name is too long</source>
        <translation>El nombre del archivo es demasiado largo</translation>
    </message>
</context>
<context>
    <name>MCsPL_ManagerPreprocessor</name>
    <message>
        <source>Recording stopped: reached %1 minute limit</source>
        <translation>Grabación detenida: se alcanzó el límite de %1 minutos</translation>
    </message>
    <message>
        <source>Recording stopped: silence exceeded %1 seconds</source>
        <translation>Grabación detenida: el silencio superó %1 segundos</translation>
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
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Click to open Voice-to-Text settings</source>
        <translation>Haga clic para abrir la configuración de voz a texto</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Grabando</translation>
    </message>
    <message>
        <source>Record Paused</source>
        <translation>Grabación en pausa</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Target output folder is empty!</source>
        <translation>¡La carpeta de salida está vacía!</translation>
    </message>
    <message>
        <source>Target output folder is not accessible:  %1</source>
        <translation>No se puede acceder a la carpeta de salida:  %1</translation>
    </message>
    <message>
        <source>The audio devices for the chosen recording mode are missing.</source>
        <translation>Faltan los dispositivos de audio del modo de grabación elegido.</translation>
    </message>
    <message>
        <source>Target output format is empty!</source>
        <translation>¡El formato de salida está vacío!</translation>
    </message>
    <message>
        <source>Target output format is not supported!</source>
        <translation>¡El formato de salida no es compatible!</translation>
    </message>
    <message>
        <source>Failed to initialize audio pipeline!</source>
        <translation>¡No se pudo inicializar la cadena de audio!</translation>
    </message>
    <message>
        <source>start pipeline Manager failed!</source>
        <translation>¡No se pudo iniciar el gestor de la cadena!</translation>
    </message>
    <message>
        <source>Recording started in %1.</source>
        <translation>Grabación iniciada en %1.</translation>
    </message>
    <message>
        <source>The stopping condition has been met, and the recording program has stopped!</source>
        <translation>¡Se cumplió la condición de detención y la grabación se ha detenido!</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>Motivo:</translation>
    </message>
    <message>
        <source>Stopping recording processes ... </source>
        <translation>Deteniendo los procesos de grabación... </translation>
    </message>
    <message>
        <source>The recording was stopped because the program was asked to end (%1).</source>
        <translation>La grabación se detuvo porque se pidió al programa que se cerrara (%1).</translation>
    </message>
    <message>
        <source>The program was asked to end (%1) before the recording started.</source>
        <translation>Se pidió al programa que se cerrara (%1) antes de que empezara la grabación.</translation>
    </message>
    <message>
        <source>No audio file was written.</source>
        <translation>No se escribió ningún archivo de audio.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>The recording stopped because an audio source was lost.</source>
        <translation>La grabación se detuvo porque se perdió una fuente de audio.</translation>
    </message>
    <message>
        <source>The audio recorded before the loss is kept in the files.</source>
        <translation>El audio grabado antes de la pérdida se conserva en los archivos.</translation>
    </message>
    <message>
        <source>Initializing audio devices...</source>
        <translation>Inicializando dispositivos de audio...</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere...</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtual</translation>
    </message>
    <message>
        <source>No Audio Source Selected</source>
        <translation>Ninguna fuente de audio seleccionada</translation>
    </message>
    <message>
        <source>No audio device available</source>
        <translation>No hay ningún dispositivo de audio disponible</translation>
    </message>
    <message>
        <source>The sound server is not running.</source>
        <translation>El servidor de sonido no se está ejecutando.</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>Motivo:</translation>
    </message>
    <message>
        <source>Switching audio source...</source>
        <translation>Cambiando la fuente de audio...</translation>
    </message>
    <message>
        <source>Failed to switch audio source!</source>
        <translation>¡No se pudo cambiar la fuente de audio!</translation>
    </message>
    <message>
        <source>Restarting audio pipeline...</source>
        <translation>Reiniciando la cadena de audio...</translation>
    </message>
    <message>
        <source>Failed to restart audio pipeline!</source>
        <translation>¡No se pudo reiniciar la cadena de audio!</translation>
    </message>
    <message>
        <source>Applying settings, please wait...</source>
        <translation>Aplicando la configuración, espere...</translation>
    </message>
    <message>
        <source>[Unrecognized]</source>
        <translation>[No reconocido]</translation>
    </message>
    <message>
        <source>No Audio Device</source>
        <translation>Sin dispositivo de audio</translation>
    </message>
    <message>
        <source>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</source>
        <translation>No se detectó ningún dispositivo de entrada de audio (micrófono) ni de salida (sonido del PC).
Conecte un dispositivo de audio e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>No Microphone</source>
        <translation>Sin micrófono</translation>
    </message>
    <message>
        <source>No Output Device</source>
        <translation>Sin dispositivo de salida</translation>
    </message>
    <message>
        <source>Audio Input Devices Changed</source>
        <translation>Dispositivos de entrada de audio modificados</translation>
    </message>
    <message>
        <source>The list of audio input devices has changed. </source>
        <translation>La lista de dispositivos de entrada de audio ha cambiado. </translation>
    </message>
    <message>
        <source>If you need to adjust your audio settings, please do so accordingly.</source>
        <translation>Si necesita ajustar la configuración de audio, hágalo según corresponda.</translation>
    </message>
    <message>
        <source>Audio Output Devices Changed</source>
        <translation>Dispositivos de salida de audio modificados</translation>
    </message>
    <message>
        <source>The list of audio output devices has changed. </source>
        <translation>La lista de dispositivos de salida de audio ha cambiado. </translation>
    </message>
    <message>
        <source>Low Microphone Input</source>
        <translation>Entrada de micrófono baja</translation>
    </message>
    <message>
        <source>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</source>
        <translation>Acérquese al micrófono o aumente el volumen de entrada en Configuración =&gt; Efectos =&gt; Ganancia de volumen.</translation>
    </message>
    <message>
        <source>Volume Note</source>
        <translation>Aviso de volumen</translation>
    </message>
    <message>
        <source>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</source>
        <translation>Si el volumen baja de %1, se considerará silencio. Puede cambiar este umbral en &lt;b&gt;Configuración → Activación por voz → Umbral de detección de silencio.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Voice-to-Text Help</source>
        <translation>Ayuda de voz a texto</translation>
    </message>
    <message>
        <source>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</source>
        <translation>Esta función convierte la voz en texto en tiempo real y permite guardar el resultado en archivos TXT, SRT o DOCX. Se necesita una GPU compatible (NVIDIA, AMD o Intel).</translation>
    </message>
    <message>
        <source>Checking schedule...</source>
        <translation>Comprobando la programación...</translation>
    </message>
    <message>
        <source>Failed to check</source>
        <translation>Error al comprobar</translation>
    </message>
    <message>
        <source>No auto-recording plan(s)</source>
        <translation>Sin grabaciones automáticas programadas</translation>
    </message>
    <message>
        <source>No upcoming tasks in the next 30 minutes.</source>
        <translation>No hay tareas en los próximos 30&#xa0;minutos.</translation>
    </message>
    <message>
        <source>Upcoming in 30 min:</source>
        <translation>En los próximos 30&#xa0;min:</translation>
    </message>
    <message>
        <source>Tallowick was not found in the program directory.</source>
        <translation>No se encontró Tallowick en la carpeta del programa.</translation>
    </message>
    <message>
        <source>Failed to create temporary parameter file.</source>
        <translation>No se pudo crear el archivo temporal de parámetros.</translation>
    </message>
    <message>
        <source>Launching Scheduler Manager, please wait...</source>
        <translation>Iniciando el gestor de programación, espere...</translation>
    </message>
    <message>
        <source>Failed to launch Scheduler Manager:
%1</source>
        <translation>No se pudo iniciar el gestor de programación:
%1</translation>
    </message>
    <message>
        <source>Silent ( &lt; %1)</source>
        <translation>Silencio ( &lt; %1)</translation>
    </message>
    <message>
        <source>Mic volume too low</source>
        <translation>Volumen del micrófono demasiado bajo</translation>
    </message>
    <message>
        <source>Mic volume normal</source>
        <translation>Volumen del micrófono normal</translation>
    </message>
    <message>
        <source>Voice-to-Text is not available: %1</source>
        <translation>Voz a texto no está disponible: %1</translation>
    </message>
    <message>
        <source>Display Language</source>
        <translation>Idioma de la interfaz</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>Grabar desde:</translation>
    </message>
    <message>
        <source>Voice to Text :</source>
        <translation>Voz a texto:</translation>
    </message>
    <message>
        <source>show voice to text panel</source>
        <translation>mostrar el panel de voz a texto</translation>
    </message>
    <message>
        <source>PC sounds and Mic</source>
        <translation>Sonido del PC y micrófono</translation>
    </message>
    <message>
        <source>PC sounds</source>
        <translation>Sonido del PC</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Auto Record</source>
        <translation>Grabación automática</translation>
    </message>
    <message>
        <source>Status: None</source>
        <translation>Estado: ninguno</translation>
    </message>
    <message>
        <source>Mic:</source>
        <translation>Micro:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Volumen:</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Formato de salida:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Carpeta de salida:</translation>
    </message>
    <message>
        <source>Choose a folder to store the audio files</source>
        <translation>Elegir una carpeta para guardar los archivos de audio</translation>
    </message>
    <message>
        <source>Audio Player(Play audio files)</source>
        <translation>Reproductor de audio (reproducir archivos de audio)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>Detener tras</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Reciente</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>Sin actividad reciente</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>Ver todo</translation>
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
        <translation>No se puede estimar la duración de la grabación.</translation>
    </message>
    <message>
        <source>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</source>
        <translation>Con la configuración actual (%1 %2 Hz / %3 can., %4 kbps), cada archivo graba unos %5.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</source>
        <translation>La duración total estimada es de unos %1 (%2 %3 Hz / %4 can., %5 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</source>
        <translation>Con la configuración actual (%1 sin comprimir), el tiempo de grabación por archivo depende de la frecuencia de muestreo y los canales del dispositivo.</translation>
    </message>
    <message>
        <source>Total duration depends on device sample rate and channels (%1 uncompressed).</source>
        <translation>La duración total depende de la frecuencia de muestreo y los canales del dispositivo (%1 sin comprimir).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</source>
        <translation>Con la configuración actual (%1 sin pérdida, %2 Hz / %3 can.), cada archivo graba aproximadamente de %4 a %5 (según el contenido de audio).</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</source>
        <translation>La duración total estimada es aproximadamente de %1 a %2 (%3 sin pérdida, según el contenido de audio).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</source>
        <translation>Con la configuración actual (%1 sin pérdida), el tiempo de grabación por archivo depende del contenido de audio y de los parámetros del dispositivo.</translation>
    </message>
    <message>
        <source>Total duration depends on audio content and device parameters (%1 lossless).</source>
        <translation>La duración total depende del contenido de audio y de los parámetros del dispositivo (%1 sin pérdida).</translation>
    </message>
    <message>
        <source>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</source>
        <translation>Con la configuración actual (%1, tasa de bits media de unos %2, según el contenido de audio), cada archivo graba aproximadamente de %3 a %4.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</source>
        <translation>La duración total estimada es aproximadamente de %1 a %2 (%3, tasa de bits media según el contenido de audio).</translation>
    </message>
    <message>
        <source>With the current settings (%1 kbps), each file records about %2.</source>
        <translation>Con la configuración actual (%1 kbps), cada archivo graba unos %2.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1.</source>
        <translation>La duración total estimada es de unos %1.</translation>
    </message>
    <message>
        <source>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</source>
        <translation>Con la configuración actual (VBR ~%1 kbps), cada archivo graba aproximadamente de %2 a %3.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</source>
        <translation>La duración total estimada es aproximadamente de %1 a %2 (VBR %3 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</source>
        <translation>Con la configuración actual (formato %1), el tiempo de grabación por archivo depende de la tasa de bits real de codificación.</translation>
    </message>
    <message>
        <source>Total duration depends on the actual encoded bitrate.</source>
        <translation>La duración total depende de la tasa de bits real de codificación.</translation>
    </message>
    <message>
        <source>Unable to estimate the file size.</source>
        <translation>No se puede estimar el tamaño del archivo.</translation>
    </message>
    <message>
        <source>The estimated size of each file is about %1.</source>
        <translation>El tamaño estimado de cada archivo es de unos %1.</translation>
    </message>
    <message>
        <source>The file size depends on device sample rate and channels.</source>
        <translation>El tamaño del archivo depende de la frecuencia de muestreo y los canales del dispositivo.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (depending on audio content).</source>
        <translation>El tamaño estimado de cada archivo es aproximadamente de %1 a %2 (según el contenido de audio).</translation>
    </message>
    <message>
        <source>The file size depends on audio content and device parameters.</source>
        <translation>El tamaño del archivo depende del contenido de audio y de los parámetros del dispositivo.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</source>
        <translation>El tamaño estimado de cada archivo es aproximadamente de %1 a %2 (%3, la tasa de bits media depende del contenido de audio).</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2.</source>
        <translation>El tamaño estimado de cada archivo es aproximadamente de %1 a %2.</translation>
    </message>
    <message>
        <source>The file size depends on the actual encoded bitrate.</source>
        <translation>El tamaño del archivo depende de la tasa de bits real de codificación.</translation>
    </message>
    <message>
        <source>With the current settings, each file records up to %1.</source>
        <translation>Con la configuración actual, cada archivo graba hasta %1.</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>La grabación se detendrá cuando un archivo alcance &lt;b&gt;%1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</source>
        <translation>La salida total de esta sesión está limitada a &lt;b&gt;%1 MB&lt;/b&gt;. %2</translation>
    </message>
    <message>
        <source>The recording stops when either limit is reached first.</source>
        <translation>La grabación se detiene en cuanto se alcanza cualquiera de los dos límites.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>Nota: en el modo de división actual, ningún archivo puede superar &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; Para cambiarlo, haga clic en &quot;Configuración&quot; -&gt; &quot;Límite de duración de archivo&quot; -&gt; &quot;Tipo de límite&quot;.</translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Open the folder in the file manager</source>
        <translation>Abrir la carpeta en el gestor de archivos</translation>
    </message>
    <message>
        <source>Recording stopped: reached the stop time %1</source>
        <translation>Grabación detenida: se alcanzó la hora de parada %1</translation>
    </message>
    <message numerus="yes">
        <source>Recording stopped. %n file(s). Duration %1. Total %2.</source>
        <translation>
            <numerusform>Grabación detenida. %n archivo. Duración %1. Total %2.</numerusform>
            <numerusform>Grabación detenida. %n archivos. Duración %1. Total %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s), %1 coming in 30m</source>
        <translation>
            <numerusform>%n tarea, %1 en los próximos 30&#xa0;min</numerusform>
            <numerusform>%n tareas, %1 en los próximos 30&#xa0;min</numerusform>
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
        <translation>%1 canales</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz.</source>
        <translation>%1 no puede codificar a %2 Hz.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2.</source>
        <translation>%1 no puede codificar en %2.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2 at %3 Hz %4.</source>
        <translation>%1 no puede codificar %2 a %3 Hz en %4.</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz %3 (%4).</source>
        <translation>%1 no puede codificar a %2 Hz en %3 (%4).</translation>
    </message>
    <message>
        <source>Choose other values for this format in the settings.</source>
        <translation>Elija otros valores para este formato en la configuración.</translation>
    </message>
    <message>
        <source>A serious error occurred in the processing workflow! The recording has stopped.</source>
        <translation>¡Se produjo un error grave en el proceso! La grabación se ha detenido.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode does not split recordings: each recording is written to one file. To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>Nota: el modo de división actual no divide las grabaciones: cada grabación se escribe en un solo archivo. Para cambiarlo, haga clic en &quot;Configuración&quot; -&gt; &quot;Límite de duración de archivo&quot; -&gt; &quot;Tipo de límite&quot;.</translation>
    </message>
    <message>
        <source>The sound server does not answer.</source>
        <translation>El servidor de sonido no responde.</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>Dispositivo desconocido</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (no encontrado)</translation>
    </message>
    <message>
        <source>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;%1&quot; mode.</source>
        <translation>El modo de grabación actual necesita un micrófono, pero no se detectó ninguno.
Conecte un micrófono o cambie al modo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No microphone device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>No se detectó ningún micrófono. El modo de grabación cambiará a &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;%1&quot; mode.</source>
        <translation>El modo de grabación actual necesita un dispositivo de salida de sonido del PC, pero no se detectó ninguno.
Conecte un dispositivo de salida de audio o cambie al modo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No PC sound output device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>No se detectó ningún dispositivo de salida de sonido del PC. El modo de grabación cambiará a &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>Esperando al servidor de sonido...</translation>
    </message>
    <message>
        <source>Waiting for the audio devices...</source>
        <translation>Esperando a los dispositivos de audio...</translation>
    </message>
    <message>
        <source>Files kept: %1</source>
        <translation>Archivos conservados: %1</translation>
    </message>
    <message>
        <source>No microphone was found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>No se encontró ningún micrófono al iniciar la ejecución: solo se grabó el sonido del PC.</translation>
    </message>
    <message>
        <source>The microphone &quot;%1&quot; was not found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>No se encontró el micrófono &quot;%1&quot; al iniciar la ejecución: solo se grabó el sonido del PC.</translation>
    </message>
    <message>
        <source>No PC sound output device was found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>No se encontró ningún dispositivo de salida de sonido del PC al iniciar la ejecución: solo se grabó el micrófono.</translation>
    </message>
    <message>
        <source>The PC sound output device &quot;%1&quot; was not found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>No se encontró el dispositivo de salida de sonido del PC &quot;%1&quot; al iniciar la ejecución: solo se grabó el micrófono.</translation>
    </message>
</context>
<context>
    <name>MCsQtDownloader</name>
    <message>
        <source>Only https addresses can be downloaded: %1</source>
        <translation>Solo se pueden descargar direcciones https: %1</translation>
    </message>
    <message>
        <source>Failed to create network request</source>
        <translation>No se pudo crear la solicitud de red</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>Download completed successfully</source>
        <translation>Descarga completada correctamente</translation>
    </message>
    <message>
        <source>Too many redirects (limit: %1)</source>
        <translation>Demasiadas redirecciones (límite: %1)</translation>
    </message>
    <message>
        <source>Redirect to an insecure address refused: %1</source>
        <translation>Se rechazó la redirección a una dirección no segura: %1</translation>
    </message>
    <message>
        <source>Failed to create redirected request</source>
        <translation>No se pudo crear la solicitud redirigida</translation>
    </message>
    <message>
        <source>Connection to server timed out (no data for %1 seconds)</source>
        <translation>Se agotó el tiempo de conexión con el servidor (sin datos durante %1 segundos)</translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation>Error de red desconocido</translation>
    </message>
    <message>
        <source>Download cancelled by user</source>
        <translation>Descarga cancelada por el usuario</translation>
    </message>
    <message>
        <source>The download host is not configured. Set the host name in the recorder&apos;s settings file.</source>
        <translation>El servidor de descarga no está configurado. Indique el nombre del servidor en el archivo de configuración de la grabadora.</translation>
    </message>
    <message>
        <source>The download host &quot;%1&quot; is not configured: it is a placeholder name. Set the real host name in the recorder&apos;s settings file.</source>
        <translation>El servidor de descarga &quot;%1&quot; no está configurado: es un nombre de ejemplo. Indique el nombre real del servidor en el archivo de configuración de la grabadora.</translation>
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
        <translation>Configuración de grabación</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Mixed (Output + Input)</source>
        <translation>Mixto (salida + entrada)</translation>
    </message>
    <message>
        <source>Only PC Sound (Output)</source>
        <translation>Solo sonido del PC (salida)</translation>
    </message>
    <message>
        <source>Only Microphone (Input)</source>
        <translation>Solo micrófono (entrada)</translation>
    </message>
    <message>
        <source>Adjust the volume ratio</source>
        <translation>Ajustar la proporción de volumen</translation>
    </message>
    <message>
        <source>Adjust the balance between microphone input and PC audio in the final recording.</source>
        <translation>Ajuste el equilibrio entre la entrada del micrófono y el audio del PC en la grabación final.</translation>
    </message>
    <message>
        <source>Mic Volume</source>
        <translation>Volumen del micrófono</translation>
    </message>
    <message>
        <source>PC Volume</source>
        <translation>Volumen del PC</translation>
    </message>
    <message>
        <source>Input Devices (Microphone)</source>
        <translation>Dispositivos de entrada (micrófono)</translation>
    </message>
    <message>
        <source>Default input: (not detected)</source>
        <translation>Entrada predeterminada: (no detectada)</translation>
    </message>
    <message>
        <source>System Playback Devices (Output)</source>
        <translation>Dispositivos de reproducción del sistema (salida)</translation>
    </message>
    <message>
        <source>Default output: (not detected)</source>
        <translation>Salida predeterminada: (no detectada)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Loading audio devices...</source>
        <translation>Cargando dispositivos de audio...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>Current OS Default output: %1</source>
        <translation>Salida predeterminada actual del sistema: %1</translation>
    </message>
    <message>
        <source>Current OS Default input: %1</source>
        <translation>Entrada predeterminada actual del sistema: %1</translation>
    </message>
    <message>
        <source>PC audio is louder in the mix.</source>
        <translation>El audio del PC suena más fuerte en la mezcla.</translation>
    </message>
    <message>
        <source>Balanced mix between microphone and PC audio.</source>
        <translation>Mezcla equilibrada entre micrófono y audio del PC.</translation>
    </message>
    <message>
        <source>Microphone is louder in the mix.</source>
        <translation>El micrófono suena más fuerte en la mezcla.</translation>
    </message>
    <message>
        <source>The sound server is not running. The devices are listed again as soon as it answers.</source>
        <translation>El servidor de sonido no se está ejecutando. Los dispositivos se volverán a mostrar en cuanto responda.</translation>
    </message>
    <message>
        <source>The sound server does not answer. The devices are listed again as soon as it answers.</source>
        <translation>El servidor de sonido no responde. Los dispositivos se volverán a mostrar en cuanto responda.</translation>
    </message>
</context>
<context>
    <name>MCsScheduledStart</name>
    <message>
        <source>The scheduled recording was not started: %1</source>
        <translation>La grabación programada no se inició: %1</translation>
    </message>
</context>
<context>
    <name>MCsSettingsDialog</name>
    <message>
        <source>Low</source>
        <translation>Bajo</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Voice Activation System</source>
        <translation>Activación por voz</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Efectos</translation>
    </message>
    <message>
        <source>File Length Limitation</source>
        <translation>Límite de duración de archivo</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>Teclas de acceso rápido</translation>
    </message>
    <message>
        <source>Voice to Text</source>
        <translation>Voz a texto</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>Grabar desde:</translation>
    </message>
    <message>
        <source>PC Sounds and Microphone</source>
        <translation>Sonido del PC y micrófono</translation>
    </message>
    <message>
        <source>PC Sounds</source>
        <translation>Sonido del PC</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Configuración de audio</translation>
    </message>
    <message>
        <source>enable VBR if supported</source>
        <translation>activar VBR si es compatible</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Formato de salida:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Tasa de bits de audio:</translation>
    </message>
    <message>
        <source>Audio Sample:</source>
        <translation>Muestreo de audio:</translation>
    </message>
    <message>
        <source>Audio Channels:</source>
        <translation>Canales de audio:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Carpeta de salida:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Specify prefix for the file name:</source>
        <translation>Prefijo del nombre de archivo:</translation>
    </message>
    <message>
        <source>(Optional)</source>
        <translation>(Opcional)</translation>
    </message>
    <message>
        <source>Specify the naming convention:</source>
        <translation>Patrón de nombres:</translation>
    </message>
    <message>
        <source>Only the following placeholders are supported:
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
&quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</source>
        <translation>Solo se admiten los siguientes marcadores:
&quot;YYYY&quot; para el año, &quot;MM&quot; para el mes, &quot;DD&quot; para el día del mes
&quot;hh&quot; para la hora, &quot;mm&quot; para el minuto y &quot;ss&quot; para el segundo.</translation>
    </message>
    <message>
        <source>Silence detection threshold:</source>
        <translation>Umbral de detección de silencio:</translation>
    </message>
    <message>
        <source>It recongnizes input level below the threshold as silence.</source>
        <translation>Un nivel de entrada por debajo del umbral se considera silencio.</translation>
    </message>
    <message>
        <source>Refer:</source>
        <translation>Referencia:</translation>
    </message>
    <message>
        <source>Very quiet (breathing, whispering)  </source>
        <translation>Muy bajo (respiración, susurros)  </translation>
    </message>
    <message>
        <source>Quiet environment (library, soft room tone)  </source>
        <translation>Entorno silencioso (biblioteca, ambiente suave)  </translation>
    </message>
    <message>
        <source>Moderate background noise (office, home ambience)  </source>
        <translation>Ruido de fondo moderado (oficina, ambiente doméstico)  </translation>
    </message>
    <message>
        <source>Normal conversation level at 1 meter</source>
        <translation>Conversación normal a 1 metro</translation>
    </message>
    <message>
        <source>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</source>
        <translation>Nota: el programa usa todos los datos de voz capturados para determinar si hay silencio, según la opción &quot;Grabar desde&quot; elegida.</translation>
    </message>
    <message>
        <source>Start/Pause Mode</source>
        <translation>Modo de inicio/pausa</translation>
    </message>
    <message>
        <source>Pause recording after</source>
        <translation>Pausar la grabación tras</translation>
    </message>
    <message>
        <source>seconds of silence. </source>
        <translation>segundos de silencio. </translation>
    </message>
    <message>
        <source>Continue recording(write sound data to current file) when sound are detected.</source>
        <translation>Continuar la grabación (escribir el sonido en el archivo actual) cuando se detecte sonido.</translation>
    </message>
    <message>
        <source>Start a new recording(write sound data to new file) when sound are detected.</source>
        <translation>Iniciar una nueva grabación (escribir el sonido en un archivo nuevo) cuando se detecte sonido.</translation>
    </message>
    <message>
        <source>Stop recording after</source>
        <translation>Detener la grabación tras</translation>
    </message>
    <message>
        <source>seconds of silence.</source>
        <translation>segundos de silencio.</translation>
    </message>
    <message>
        <source>Noise suppression mode</source>
        <translation>Modo de supresión de ruido</translation>
    </message>
    <message>
        <source>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</source>
        <translation>La supresión de ruido reduce el ruido de fondo para que sus grabaciones suenen más limpias y claras.</translation>
    </message>
    <message>
        <source>Volume Gain:</source>
        <translation>Ganancia de volumen:</translation>
    </message>
    <message>
        <source>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</source>
        <translation>[Solo micrófono] La ganancia de volumen aumenta el nivel del audio para que todo suene más fuerte y definido.</translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation>Tipo de límite</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Segundos</translation>
    </message>
    <message>
        <source>FLL mode</source>
        <translation>Acción al alcanzar el límite</translation>
    </message>
    <message>
        <source>Create a new file when the limit is reached.</source>
        <translation>Crear un archivo nuevo al alcanzar el límite.</translation>
    </message>
    <message>
        <source>Stop recording when the limit is reached.</source>
        <translation>Detener la grabación al alcanzar el límite.</translation>
    </message>
    <message>
        <source>Limit total output size per recording process.</source>
        <translation>Limitar el tamaño total de salida por grabación.</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Once reach the limitation, the record process will be stopped.</source>
        <translation>Al alcanzar el límite, la grabación se detendrá.</translation>
    </message>
    <message>
        <source>Start / Stop:</source>
        <translation>Iniciar / Detener:</translation>
    </message>
    <message>
        <source>Enable Voice to Text</source>
        <translation>Activar voz a texto</translation>
    </message>
    <message>
        <source>Voice to Text is disabled.</source>
        <translation>Voz a texto está desactivado.</translation>
    </message>
    <message>
        <source>Voice to Text Settings</source>
        <translation>Configuración de voz a texto</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>Descargar...</translation>
    </message>
    <message>
        <source>Download a model from the official repository</source>
        <translation>Descargar un modelo del repositorio oficial</translation>
    </message>
    <message>
        <source>Enable Flash Attention (requires compatible GPU)</source>
        <translation>Activar Flash Attention (requiere una GPU compatible)</translation>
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
        <translation>Umbral del filtro de ausencia de voz: </translation>
    </message>
    <message>
        <source>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</source>
        <translation>Probabilidad de que el audio no contenga voz. Los valores altos se marcan como [No reconocido].</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>(determined by sample rate)</source>
        <translation>(según la frecuencia de muestreo)</translation>
    </message>
    <message>
        <source>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</source>
        <translation>Los formatos PCM (WAV, AIFF, etc.) tienen una tasa de bits fija que depende de la frecuencia de muestreo, los canales y la profundidad de bits.</translation>
    </message>
    <message>
        <source>(lossless, varies by content)</source>
        <translation>(sin pérdida, varía según el contenido)</translation>
    </message>
    <message>
        <source>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</source>
        <translation>Los formatos sin pérdida (FLAC, etc.) tienen una tasa de bits variable que depende del contenido de audio.</translation>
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
        <translation>¿Qué es VBR?</translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</source>
        <translation>VBR (tasa de bits variable) permite al codificador ajustar la tasa de bits de forma dinámica según la complejidad del audio. Puede ofrecer mejor calidad general y archivos más pequeños que CBR (tasa de bits constante), que usa una tasa de bits fija durante toda la grabación.</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Seleccionar carpeta de salida</translation>
    </message>
    <message>
        <source>(No controller available)</source>
        <translation>(Ningún controlador disponible)</translation>
    </message>
    <message>
        <source>(No models found)</source>
        <translation>(No se encontraron modelos)</translation>
    </message>
    <message>
        <source>No GPU devices found</source>
        <translation>No se encontraron dispositivos GPU</translation>
    </message>
    <message>
        <source>(None) - %1</source>
        <translation>(Ninguno) - %1</translation>
    </message>
    <message>
        <source> (not supported by model)</source>
        <translation> (no compatible con el modelo)</translation>
    </message>
    <message>
        <source>Model and system configuration are compatible.</source>
        <translation>El modelo y la configuración del sistema son compatibles.</translation>
    </message>
    <message>
        <source>Cannot enable: No model available. Please download a model first.</source>
        <translation>No se puede activar: no hay ningún modelo disponible. Descargue primero un modelo.</translation>
    </message>
    <message>
        <source>Voice to Text is enabled.</source>
        <translation>Voz a texto está activado.</translation>
    </message>
    <message>
        <source>Warning: No GPU device found. Running on CPU may be very slow.</source>
        <translation>Advertencia: no se encontró ningún dispositivo GPU. La ejecución en la CPU puede ser muy lenta.</translation>
    </message>
    <message>
        <source>Downloading model meta, please wait...</source>
        <translation>Descargando los metadatos de los modelos, espere...</translation>
    </message>
    <message>
        <source>Cannot open meta file for reading.</source>
        <translation>No se puede abrir el archivo de metadatos para leer.</translation>
    </message>
    <message>
        <source>Cannot download meta file: </source>
        <translation>No se puede descargar el archivo de metadatos: </translation>
    </message>
    <message>
        <source>Invalid meta file format.</source>
        <translation>Formato de archivo de metadatos no válido.</translation>
    </message>
    <message>
        <source>No models available for download. Please contact support agents.</source>
        <translation>No hay modelos disponibles para descargar. Póngase en contacto con el soporte técnico.</translation>
    </message>
    <message>
        <source>Invalid model selection.</source>
        <translation>Selección de modelo no válida.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is already downloaded at:
%2</source>
        <translation>El modelo &quot;%1&quot; ya está descargado en:
%2</translation>
    </message>
    <message>
        <source>Downloading files...</source>
        <translation>Descargando archivos...</translation>
    </message>
    <message>
        <source>Downloading model file...
You may cancel and resume later.</source>
        <translation>Descargando el archivo del modelo...
Puede cancelar y reanudar más tarde.</translation>
    </message>
    <message>
        <source>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</source>
        <translation>Actual: %1% — Filtrado estricto. Adecuado para entornos silenciosos con voz clara. Puede omitir voz válida en condiciones ruidosas.</translation>
    </message>
    <message>
        <source>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</source>
        <translation>Actual: %1% — Filtrado moderado. Adecuado para subtítulos en tiempo real y uso diario. Equilibra conservar la voz válida y filtrar el ruido.</translation>
    </message>
    <message>
        <source>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</source>
        <translation>Actual: %1% — Filtrado estándar (recomendado). Bueno para grabaciones generales y transcripción de reuniones. Equilibrio entre falsos positivos y voz omitida.</translation>
    </message>
    <message>
        <source>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</source>
        <translation>Actual: %1% — Filtrado flexible. Conserva la mayoría de los segmentos de audio, incluidos los dudosos. Adecuado para entornos ruidosos o voz de bajo volumen para no perder contenido.</translation>
    </message>
    <message>
        <source>Voice to Text: No model selected. Please select a model or disable the feature.</source>
        <translation>Voz a texto: no hay ningún modelo seleccionado. Seleccione un modelo o desactive la función.</translation>
    </message>
    <message>
        <source>Voice to Text: %1</source>
        <translation>Voz a texto: %1</translation>
    </message>
    <message>
        <source>Output directory does not exist: %1</source>
        <translation>La carpeta de salida no existe: %1</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Error de validación</translation>
    </message>
    <message>
        <source>Voice-to-Text language is not selected or invalid.</source>
        <translation>El idioma de voz a texto no está seleccionado o no es válido.</translation>
    </message>
    <message>
        <source>Voice-to-Text model path is empty.</source>
        <translation>La ruta del modelo de voz a texto está vacía.</translation>
    </message>
    <message>
        <source>Voice-to-Text model file does not exist.</source>
        <translation>El archivo del modelo de voz a texto no existe.</translation>
    </message>
    <message>
        <source>Selected GPU device ID (%1) is invalid. Total available devices: %2.</source>
        <translation>El ID del dispositivo GPU seleccionado (%1) no es válido. Dispositivos disponibles: %2.</translation>
    </message>
    <message>
        <source>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</source>
        <translation>La memoria de GPU libre (%1 MB) del dispositivo &quot;%2&quot; puede ser insuficiente para el modelo de voz a texto seleccionado (requisito estimado: %3 MB).

Es posible que el modelo no se cargue o no funcione correctamente.</translation>
    </message>
    <message>
        <source>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</source>
        <translation>La memoria del sistema disponible (%1 MB) puede ser insuficiente para el modelo de voz a texto seleccionado (requisito estimado: %2 MB).

Es posible que el modelo no se cargue o no funcione correctamente.</translation>
    </message>
    <message>
        <source>Downloaded file not found: </source>
        <translation>No se encontró el archivo descargado: </translation>
    </message>
    <message>
        <source>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</source>
        <translation>¡El archivo descargado está dañado (MD5 descargado: %1, MD5 correcto: %2)! Vuelva a descargarlo para resolver el problema.</translation>
    </message>
    <message>
        <source>Failed to move downloaded file to target location.</source>
        <translation>No se pudo mover el archivo descargado a la ubicación de destino.</translation>
    </message>
    <message>
        <source>In file names, / \ : * ? &quot; &lt; &gt; | become &quot;_&quot; and leading dots are dropped.</source>
        <translation>En los nombres de archivo, / \ : * ? &quot; &lt; &gt; | pasan a ser &quot;_&quot; y se quitan los puntos iniciales.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>¿Desea continuar?</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>Ejemplo: %1</translation>
    </message>
    <message>
        <source>Voice-to-Text model file cannot be read as a whisper model.</source>
        <translation>El archivo del modelo de voz a texto no se puede leer como un modelo de Whisper.</translation>
    </message>
</context>
<context>
    <name>MCsSubtitlePanel</name>
    <message>
        <source>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</source>
        <translation>Según el rendimiento de su equipo, los subtítulos pueden aparecer con un retraso de %1 a %2 segundos.</translation>
    </message>
    <message>
        <source>Live Subtitles</source>
        <translation>Subtítulos en directo</translation>
    </message>
    <message>
        <source>Auto-scroll to latest subtitles</source>
        <translation>Desplazar automáticamente a los últimos subtítulos</translation>
    </message>
    <message>
        <source>Copy all subtitles to clipboard</source>
        <translation>Copiar todos los subtítulos al portapapeles</translation>
    </message>
    <message>
        <source>Clear all subtitles</source>
        <translation>Borrar todos los subtítulos</translation>
    </message>
    <message>
        <source>Close panel</source>
        <translation>Cerrar panel</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Subir una página</translation>
    </message>
    <message>
        <source>Scroll Up One Line</source>
        <translation>Subir una línea</translation>
    </message>
    <message>
        <source>Scroll Down One Line</source>
        <translation>Bajar una línea</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Bajar una página</translation>
    </message>
    <message>
        <source>Include timestamps when saving</source>
        <translation>Incluir marcas de tiempo al guardar</translation>
    </message>
    <message>
        <source>Save TXT</source>
        <translation>Guardar TXT</translation>
    </message>
    <message>
        <source>Save SRT</source>
        <translation>Guardar SRT</translation>
    </message>
    <message>
        <source>Save DOCX</source>
        <translation>Guardar DOCX</translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation>No se puede escribir en el archivo: %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>No subtitle data available.</source>
        <translation>No hay datos de subtítulos.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Save as TXT</source>
        <translation>Guardar como TXT</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Archivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>TXT file saved to:
%1</source>
        <translation>Archivo TXT guardado en:
%1</translation>
    </message>
    <message>
        <source>Save as SRT</source>
        <translation>Guardar como SRT</translation>
    </message>
    <message>
        <source>SRT Subtitle Files (*.srt)</source>
        <translation>Archivos de subtítulos SRT (*.srt)</translation>
    </message>
    <message>
        <source>SRT file saved to:
%1</source>
        <translation>Archivo SRT guardado en:
%1</translation>
    </message>
    <message>
        <source>Save as DOCX</source>
        <translation>Guardar como DOCX</translation>
    </message>
    <message>
        <source>DOCX Files (*.docx)</source>
        <translation>Archivos DOCX (*.docx)</translation>
    </message>
    <message>
        <source>DOCX file saved to:
%1</source>
        <translation>Archivo DOCX guardado en:
%1</translation>
    </message>
</context>
<context>
    <name>MCsUserOpLogManager</name>
    <message>
        <source>Schedule</source>
        <translation>Programado</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Ahora mismo</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>hace %n día</numerusform>
            <numerusform>hace %n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>hace %n hora</numerusform>
            <numerusform>hace %n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>hace %n minuto</numerusform>
            <numerusform>hace %n minutos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsVoiceToTextLink</name>
    <message>
        <source>Voice-to-Text Initialization Failed</source>
        <translation>Error al inicializar voz a texto</translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed! Reason:
</source>
        <translation>¡Error al inicializar voz a texto! Motivo:
</translation>
    </message>
    <message>
        <source>Initializing Voice-to-Text model, please wait...</source>
        <translation>Inicializando el modelo de voz a texto, espere...</translation>
    </message>
    <message>
        <source>Closing Voice to Text engine, please wait...</source>
        <translation>Cerrando el motor de voz a texto, espere...</translation>
    </message>
</context>
<context>
    <name>MCsWhisperModelSelectDialog</name>
    <message>
        <source>Select a Voice to Text Model to download</source>
        <translation>Seleccionar un modelo de voz a texto para descargar</translation>
    </message>
    <message>
        <source>Please select a Voice to Text model to download:</source>
        <translation>Seleccione un modelo de voz a texto para descargar:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Medio</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Mejor</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mic</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altavoz</translation>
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
        <translation>Error en la descarga: </translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Download completed! Average speed: %1 KB/s</source>
        <translation>¡Descarga completada! Velocidad media: %1 KB/s</translation>
    </message>
</context>
<context>
    <name>aboutdlg</name>
    <message>
        <source>Contact Us</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>About us</source>
        <translation>Acerca de nosotros</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Versión: </translation>
    </message>
    <message>
        <source>Recording made simple for everyone.</source>
        <translation>Grabar, fácil para todos.</translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation>Página de inicio:</translation>
    </message>
    <message>
        <source>Support Center:</source>
        <translation>Centro de soporte:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
</TS>
