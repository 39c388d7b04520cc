<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Dialog</name>
    <message>
        <source>Batch Rename</source>
        <translation>Rinomina in blocco</translation>
    </message>
    <message>
        <source>Please choose the batch to rename:</source>
        <translation>Scegli il gruppo da rinominare:</translation>
    </message>
    <message>
        <source>New Batch Name:</source>
        <translation>Nuovo nome del gruppo:</translation>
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
        <translation>Errore</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>Nessun sottotitolo</translation>
    </message>
    <message>
        <source>Failed to play:
%1

Reason:
%2</source>
        <translation>Impossibile riprodurre:
%1

Motivo:
%2</translation>
    </message>
    <message>
        <source>Loading audio files...</source>
        <translation>Caricamento dei file audio...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Attendere...</translation>
    </message>
    <message>
        <source>Loading: %1
(%2 / %3)</source>
        <translation>Caricamento: %1
(%2 / %3)</translation>
    </message>
    <message>
        <source>Add audio files</source>
        <translation>Aggiungi file audio</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tutti i file (*.*)</translation>
    </message>
    <message>
        <source>[File Error]</source>
        <translation>[Errore file]</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Totale: %1</translation>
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
        <translation>%1 canali</translation>
    </message>
    <message>
        <source>No track</source>
        <translation>Nessuna traccia</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Nessun file</translation>
    </message>
    <message>
        <source>Total: 0:00</source>
        <translation>Totale: 0:00</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Failed to open file for writing: %1</source>
        <translation>Impossibile aprire il file in scrittura: %1</translation>
    </message>
    <message>
        <source>Failed to open file for reading: %1</source>
        <translation>Impossibile aprire il file in lettura: %1</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>Salva playlist</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>File di testo (*.txt)</translation>
    </message>
    <message>
        <source>Load Playlist</source>
        <translation>Carica playlist</translation>
    </message>
    <message>
        <source>&amp;Open file folder</source>
        <translation>&amp;Apri cartella del file</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Proprietà</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>No files available for batch rename.</source>
        <translation>Nessun file disponibile per la rinomina in blocco.</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Rinomina in blocco</translation>
    </message>
    <message>
        <source>No file was renamed.</source>
        <translation>Nessun file è stato rinominato.</translation>
    </message>
    <message>
        <source>Invalid website URL.</source>
        <translation>URL del sito web non valido.</translation>
    </message>
    <message>
        <source>Failed to open website:
%1</source>
        <translation>Impossibile aprire il sito web:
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
        <translation>Riavvolgi</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Avanti veloce</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Velocità di riproduzione</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Precedente</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Successivo</translation>
    </message>
    <message>
        <source>Repeat One</source>
        <translation>Ripeti brano</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>Ripeti tutto</translation>
    </message>
    <message>
        <source>Play All Once</source>
        <translation>Riproduci tutto una volta</translation>
    </message>
    <message>
        <source>Play Mode</source>
        <translation>Modalità di riproduzione</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>PLAYLIST</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Aggiungi file</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Rimuovi selezionati</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Svuota</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Svuota tutto</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>Salva elenco</translation>
    </message>
    <message>
        <source>Load List</source>
        <translation>Carica elenco</translation>
    </message>
    <message>
        <source>Edit your recordings: try our free audio editing tools.</source>
        <translation>Modifica le tue registrazioni: prova i nostri strumenti gratuiti di editing audio.</translation>
    </message>
    <message>
        <source>Get it</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>The audio output could not be opened.</source>
        <translation>Impossibile aprire l&apos;uscita audio.</translation>
    </message>
    <message>
        <source>The audio output stopped working.</source>
        <translation>L&apos;uscita audio ha smesso di funzionare.</translation>
    </message>
</context>
<context>
    <name>MCsBatchRenamer</name>
    <message>
        <source>The new name is empty.</source>
        <translation>Il nuovo nome è vuoto.</translation>
    </message>
    <message>
        <source>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation>Il nuovo nome non deve contenere &quot;/&quot;, &quot;\&quot; o &quot;..&quot;.</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 esiste già</translation>
    </message>
    <message>
        <source>it could not be renamed</source>
        <translation>non è stato possibile rinominarlo</translation>
    </message>
    <message>
        <source>its subtitle could not be renamed</source>
        <translation>non è stato possibile rinominare il suo sottotitolo</translation>
    </message>
    <message>
        <source>renamed, but its subtitle %1 kept its name</source>
        <translation>rinominato, ma il suo sottotitolo %1 ha mantenuto il nome</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) kept their names:</source>
        <translation>
            <numerusform>%n file ha mantenuto il nome:</numerusform>
            <numerusform>%n file hanno mantenuto il nome:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsCaptureEndTexts</name>
    <message>
        <source>PC sound capture stopped: the output device was removed</source>
        <translation>Acquisizione dell&apos;audio del PC interrotta: il dispositivo di uscita è stato rimosso</translation>
    </message>
    <message>
        <source>PC sound capture stopped: the sound server went away</source>
        <translation>Acquisizione dell&apos;audio del PC interrotta: il server audio non è più raggiungibile</translation>
    </message>
    <message>
        <source>PC sound capture stopped: reading failed</source>
        <translation>Acquisizione dell&apos;audio del PC interrotta: lettura non riuscita</translation>
    </message>
    <message>
        <source>PC sound capture stopped: %1</source>
        <translation>Acquisizione dell&apos;audio del PC interrotta: %1</translation>
    </message>
    <message>
        <source>Cannot capture PC sound: %1</source>
        <translation>Impossibile acquisire l&apos;audio del PC: %1</translation>
    </message>
    <message>
        <source>Microphone capture stopped: %1 is no longer available</source>
        <translation>Acquisizione del microfono interrotta: %1 non è più disponibile</translation>
    </message>
    <message>
        <source>Microphone capture stopped: the sound server went away</source>
        <translation>Acquisizione del microfono interrotta: il server audio non è più raggiungibile</translation>
    </message>
    <message>
        <source>Capture stopped: the sound server went away</source>
        <translation>Acquisizione interrotta: il server audio non è più raggiungibile</translation>
    </message>
</context>
<context>
    <name>MCsFilePropertyDialog</name>
    <message>
        <source>File Properties</source>
        <translation>Proprietà file</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>Il file non esiste.</translation>
    </message>
    <message>
        <source>[Basic Information]
</source>
        <translation>[Informazioni di base]
</translation>
    </message>
    <message>
        <source>File Name: %1
</source>
        <translation>Nome file: %1
</translation>
    </message>
    <message>
        <source>Path: %1
</source>
        <translation>Percorso: %1
</translation>
    </message>
    <message>
        <source>Size: %1 KB
</source>
        <translation>Dimensione: %1 KB
</translation>
    </message>
    <message>
        <source>Created: %1
</source>
        <translation>Creato: %1
</translation>
    </message>
    <message>
        <source>Modified: %1
</source>
        <translation>Modificato: %1
</translation>
    </message>
    <message>
        <source>[Audio Information]
</source>
        <translation>[Informazioni audio]
</translation>
    </message>
    <message>
        <source>Duration: %1
</source>
        <translation>Durata: %1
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
        <translation>Frequenza di campionamento: %1 Hz
</translation>
    </message>
    <message>
        <source>Channels: %1
</source>
        <translation>Canali: %1
</translation>
    </message>
    <message>
        <source>Audio information not available.
</source>
        <translation>Informazioni audio non disponibili.
</translation>
    </message>
</context>
<context>
    <name>MCsLogViewerDialog</name>
    <message>
        <source>Activity Log</source>
        <translation>Registro attività</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Cancella tutto</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Riuscito</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Non riuscito</translation>
    </message>
    <message>
        <source>Clear Logs</source>
        <translation>Cancella registri</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all logs? This action cannot be undone.</source>
        <translation>Cancellare tutti i registri? L’operazione non può essere annullata.</translation>
    </message>
</context>
<context>
    <name>MCsPL_AudioFileAutoEncoder</name>
    <message>
        <source>Session size limit reached.</source>
        <translation>Raggiunto il limite di dimensione della sessione.</translation>
    </message>
    <message>
        <source>No encoder found for format %1</source>
        <translation>Nessun codificatore trovato per il formato %1</translation>
    </message>
    <message>
        <source>Failed to allocate codec context</source>
        <translation>Impossibile allocare il contesto del codec</translation>
    </message>
    <message>
        <source>Failed to open codec: %1</source>
        <translation>Impossibile aprire il codec: %1</translation>
    </message>
    <message>
        <source>Unsupported input sample format</source>
        <translation>Formato dei campioni in ingresso non supportato</translation>
    </message>
    <message>
        <source>swr init failed</source>
        <translation>Inizializzazione di swr non riuscita</translation>
    </message>
    <message>
        <source>av_audio_fifo_alloc failed</source>
        <translation>av_audio_fifo_alloc non riuscito</translation>
    </message>
    <message>
        <source>Failed to open output file: %1</source>
        <translation>Impossibile aprire il file di uscita: %1</translation>
    </message>
    <message>
        <source>Failed to allocate output context</source>
        <translation>Impossibile allocare il contesto di uscita</translation>
    </message>
    <message>
        <source>Failed to create stream</source>
        <translation>Impossibile creare il flusso</translation>
    </message>
    <message>
        <source>Failed to write header</source>
        <translation>Impossibile scrivere l&apos;intestazione</translation>
    </message>
    <message>
        <source>av_samples_alloc failed</source>
        <translation>av_samples_alloc non riuscito</translation>
    </message>
    <message>
        <source>swr_convert failed</source>
        <translation>swr_convert non riuscito</translation>
    </message>
    <message>
        <source>av_audio_fifo_write failed</source>
        <translation>av_audio_fifo_write non riuscito</translation>
    </message>
    <message>
        <source>Failed to allocate audio frame</source>
        <translation>Impossibile allocare il frame audio</translation>
    </message>
    <message>
        <source>Failed to send audio frame to the encoder: %1</source>
        <translation>Impossibile inviare il frame audio al codificatore: %1</translation>
    </message>
    <message>
        <source>Failed to allocate audio packet</source>
        <translation>Impossibile allocare il pacchetto audio</translation>
    </message>
    <message>
        <source>Failed to receive encoded packet: %1</source>
        <translation>Impossibile ricevere il pacchetto codificato: %1</translation>
    </message>
    <message>
        <source>Failed to write audio packet: %1</source>
        <translation>Impossibile scrivere il pacchetto audio: %1</translation>
    </message>
    <message>
        <source>Slice limit reached.</source>
        <translation>Raggiunto il limite del segmento.</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>Il disco è pieno</translation>
    </message>
    <message>
        <source>The file name is too long</source>
        <translation>Il nome del file è troppo lungo</translation>
    </message>
</context>
<context>
    <name>MCsPL_ManagerPreprocessor</name>
    <message>
        <source>Recording stopped: reached %1 minute limit</source>
        <translation>Registrazione interrotta: raggiunto il limite di %1 minuti</translation>
    </message>
    <message>
        <source>Recording stopped: silence exceeded %1 seconds</source>
        <translation>Registrazione interrotta: silenzio oltre %1 secondi</translation>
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
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Click to open Voice-to-Text settings</source>
        <translation>Fai clic per aprire le impostazioni Voce in testo</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>In pausa</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Registrazione</translation>
    </message>
    <message>
        <source>Record Paused</source>
        <translation>Registrazione in pausa</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Target output folder is empty!</source>
        <translation>La cartella di destinazione è vuota!</translation>
    </message>
    <message>
        <source>Target output folder is not accessible:  %1</source>
        <translation>La cartella di destinazione non è accessibile:  %1</translation>
    </message>
    <message>
        <source>The audio devices for the chosen recording mode are missing.</source>
        <translation>Mancano i dispositivi audio richiesti dalla modalità di registrazione scelta.</translation>
    </message>
    <message>
        <source>Target output format is empty!</source>
        <translation>Il formato di uscita è vuoto!</translation>
    </message>
    <message>
        <source>Target output format is not supported!</source>
        <translation>Il formato di uscita non è supportato!</translation>
    </message>
    <message>
        <source>Failed to initialize audio pipeline!</source>
        <translation>Impossibile inizializzare la pipeline audio!</translation>
    </message>
    <message>
        <source>start pipeline Manager failed!</source>
        <translation>Avvio del gestore della pipeline non riuscito!</translation>
    </message>
    <message>
        <source>Recording started in %1.</source>
        <translation>Registrazione avviata in %1.</translation>
    </message>
    <message>
        <source>The stopping condition has been met, and the recording program has stopped!</source>
        <translation>La condizione di arresto è stata soddisfatta e la registrazione è stata interrotta!</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>Motivo:</translation>
    </message>
    <message>
        <source>Stopping recording processes ... </source>
        <translation>Arresto dei processi di registrazione in corso... </translation>
    </message>
    <message>
        <source>The recording was stopped because the program was asked to end (%1).</source>
        <translation>La registrazione è stata interrotta perché è stata richiesta la chiusura del programma (%1).</translation>
    </message>
    <message>
        <source>The program was asked to end (%1) before the recording started.</source>
        <translation>È stata richiesta la chiusura del programma (%1) prima dell&apos;avvio della registrazione.</translation>
    </message>
    <message>
        <source>No audio file was written.</source>
        <translation>Nessun file audio è stato scritto.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>The recording stopped because an audio source was lost.</source>
        <translation>La registrazione si è interrotta perché una sorgente audio è stata persa.</translation>
    </message>
    <message>
        <source>The audio recorded before the loss is kept in the files.</source>
        <translation>L&apos;audio registrato prima della perdita è conservato nei file.</translation>
    </message>
    <message>
        <source>Initializing audio devices...</source>
        <translation>Inizializzazione dei dispositivi audio...</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Attendere...</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtuale</translation>
    </message>
    <message>
        <source>No Audio Source Selected</source>
        <translation>Nessuna sorgente audio selezionata</translation>
    </message>
    <message>
        <source>No audio device available</source>
        <translation>Nessun dispositivo audio disponibile</translation>
    </message>
    <message>
        <source>The sound server is not running.</source>
        <translation>Il server audio non è in esecuzione.</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>Motivo:</translation>
    </message>
    <message>
        <source>Switching audio source...</source>
        <translation>Cambio della sorgente audio...</translation>
    </message>
    <message>
        <source>Failed to switch audio source!</source>
        <translation>Impossibile cambiare la sorgente audio!</translation>
    </message>
    <message>
        <source>Restarting audio pipeline...</source>
        <translation>Riavvio della pipeline audio...</translation>
    </message>
    <message>
        <source>Failed to restart audio pipeline!</source>
        <translation>Impossibile riavviare la pipeline audio!</translation>
    </message>
    <message>
        <source>Applying settings, please wait...</source>
        <translation>Applicazione delle impostazioni, attendere...</translation>
    </message>
    <message>
        <source>[Unrecognized]</source>
        <translation>[Non riconosciuto]</translation>
    </message>
    <message>
        <source>No Audio Device</source>
        <translation>Nessun dispositivo audio</translation>
    </message>
    <message>
        <source>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</source>
        <translation>Non è stato rilevato alcun dispositivo di ingresso audio (microfono) o di uscita (audio del PC).
Collega un dispositivo audio e riprova.</translation>
    </message>
    <message>
        <source>No Microphone</source>
        <translation>Nessun microfono</translation>
    </message>
    <message>
        <source>No Output Device</source>
        <translation>Nessun dispositivo di uscita</translation>
    </message>
    <message>
        <source>Audio Input Devices Changed</source>
        <translation>Dispositivi di ingresso audio cambiati</translation>
    </message>
    <message>
        <source>The list of audio input devices has changed. </source>
        <translation>L&apos;elenco dei dispositivi di ingresso audio è cambiato. </translation>
    </message>
    <message>
        <source>If you need to adjust your audio settings, please do so accordingly.</source>
        <translation>Se necessario, modifica di conseguenza le impostazioni audio.</translation>
    </message>
    <message>
        <source>Audio Output Devices Changed</source>
        <translation>Dispositivi di uscita audio cambiati</translation>
    </message>
    <message>
        <source>The list of audio output devices has changed. </source>
        <translation>L&apos;elenco dei dispositivi di uscita audio è cambiato. </translation>
    </message>
    <message>
        <source>Low Microphone Input</source>
        <translation>Ingresso microfono basso</translation>
    </message>
    <message>
        <source>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</source>
        <translation>Avvicinati al microfono oppure aumenta il volume di ingresso in Impostazioni =&gt; Effetti =&gt; Guadagno volume.</translation>
    </message>
    <message>
        <source>Volume Note</source>
        <translation>Nota sul volume</translation>
    </message>
    <message>
        <source>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</source>
        <translation>Se il volume scende sotto %1, viene considerato silenzio. Puoi modificare questa soglia in &lt;b&gt;Impostazioni → Sistema di attivazione vocale → Soglia di rilevamento del silenzio.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Voice-to-Text Help</source>
        <translation>Guida Voce in testo</translation>
    </message>
    <message>
        <source>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</source>
        <translation>Questa funzione converte il parlato in testo in tempo reale e permette di salvare i risultati come file TXT, SRT o DOCX. È necessaria una GPU supportata (NVIDIA, AMD o Intel).</translation>
    </message>
    <message>
        <source>Checking schedule...</source>
        <translation>Verifica della pianificazione...</translation>
    </message>
    <message>
        <source>Failed to check</source>
        <translation>Verifica non riuscita</translation>
    </message>
    <message>
        <source>No auto-recording plan(s)</source>
        <translation>Nessun piano di registrazione automatica</translation>
    </message>
    <message>
        <source>No upcoming tasks in the next 30 minutes.</source>
        <translation>Nessuna attività nei prossimi 30&#xa0;minuti.</translation>
    </message>
    <message>
        <source>Upcoming in 30 min:</source>
        <translation>Nei prossimi 30&#xa0;min:</translation>
    </message>
    <message>
        <source>Tallowick was not found in the program directory.</source>
        <translation>Tallowick non è stato trovato nella cartella del programma.</translation>
    </message>
    <message>
        <source>Failed to create temporary parameter file.</source>
        <translation>Impossibile creare il file temporaneo dei parametri.</translation>
    </message>
    <message>
        <source>Launching Scheduler Manager, please wait...</source>
        <translation>Avvio del Gestore pianificazioni, attendere...</translation>
    </message>
    <message>
        <source>Failed to launch Scheduler Manager:
%1</source>
        <translation>Impossibile avviare il Gestore pianificazioni:
%1</translation>
    </message>
    <message>
        <source>Silent ( &lt; %1)</source>
        <translation>Silenzio ( &lt; %1)</translation>
    </message>
    <message>
        <source>Mic volume too low</source>
        <translation>Volume del microfono troppo basso</translation>
    </message>
    <message>
        <source>Mic volume normal</source>
        <translation>Volume del microfono normale</translation>
    </message>
    <message>
        <source>Voice-to-Text is not available: %1</source>
        <translation>Voce in testo non disponibile: %1</translation>
    </message>
    <message>
        <source>Display Language</source>
        <translation>Lingua dell&apos;interfaccia</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>Registra da:</translation>
    </message>
    <message>
        <source>Voice to Text :</source>
        <translation>Voce in testo:</translation>
    </message>
    <message>
        <source>show voice to text panel</source>
        <translation>mostra il pannello Voce in testo</translation>
    </message>
    <message>
        <source>PC sounds and Mic</source>
        <translation>Audio del PC e microfono</translation>
    </message>
    <message>
        <source>PC sounds</source>
        <translation>Audio del PC</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Auto Record</source>
        <translation>Registrazione automatica</translation>
    </message>
    <message>
        <source>Status: None</source>
        <translation>Stato: nessuno</translation>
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
        <translation>Formato di uscita:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Cartella di destinazione:</translation>
    </message>
    <message>
        <source>Choose a folder to store the audio files</source>
        <translation>Scegli una cartella in cui salvare i file audio</translation>
    </message>
    <message>
        <source>Audio Player(Play audio files)</source>
        <translation>Lettore audio (riproduci file audio)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registra</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>Interrompi dopo</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recenti</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>Nessuna attività recente</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>Mostra tutto</translation>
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
        <translation>Impossibile stimare la durata della registrazione.</translation>
    </message>
    <message>
        <source>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</source>
        <translation>Con le impostazioni attuali (%1 %2 Hz / %3 canali, %4 kbps), ogni file registra circa %5.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</source>
        <translation>La durata totale stimata è di circa %1 (%2 %3 Hz / %4 canali, %5 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</source>
        <translation>Con le impostazioni attuali (%1 non compresso), la durata di registrazione per file dipende dalla frequenza di campionamento e dai canali del dispositivo.</translation>
    </message>
    <message>
        <source>Total duration depends on device sample rate and channels (%1 uncompressed).</source>
        <translation>La durata totale dipende dalla frequenza di campionamento e dai canali del dispositivo (%1 non compresso).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</source>
        <translation>Con le impostazioni attuali (%1 lossless, %2 Hz / %3 canali), ogni file registra da circa %4 a %5 (a seconda del contenuto audio).</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</source>
        <translation>La durata totale stimata è compresa tra circa %1 e %2 (%3 lossless, dipende dal contenuto audio).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</source>
        <translation>Con le impostazioni attuali (%1 lossless), la durata di registrazione per file dipende dal contenuto audio e dai parametri del dispositivo.</translation>
    </message>
    <message>
        <source>Total duration depends on audio content and device parameters (%1 lossless).</source>
        <translation>La durata totale dipende dal contenuto audio e dai parametri del dispositivo (%1 lossless).</translation>
    </message>
    <message>
        <source>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</source>
        <translation>Con le impostazioni attuali (%1, bitrate medio di circa %2, dipende dal contenuto audio), ogni file registra da circa %3 a %4.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</source>
        <translation>La durata totale stimata è compresa tra circa %1 e %2 (%3, bitrate medio, dipende dal contenuto audio).</translation>
    </message>
    <message>
        <source>With the current settings (%1 kbps), each file records about %2.</source>
        <translation>Con le impostazioni attuali (%1 kbps), ogni file registra circa %2.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1.</source>
        <translation>La durata totale stimata è di circa %1.</translation>
    </message>
    <message>
        <source>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</source>
        <translation>Con le impostazioni attuali (VBR ~%1 kbps), ogni file registra da circa %2 a %3.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</source>
        <translation>La durata totale stimata è compresa tra circa %1 e %2 (VBR %3 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</source>
        <translation>Con le impostazioni attuali (formato %1), la durata di registrazione per file dipende dal bitrate effettivo di codifica.</translation>
    </message>
    <message>
        <source>Total duration depends on the actual encoded bitrate.</source>
        <translation>La durata totale dipende dal bitrate effettivo di codifica.</translation>
    </message>
    <message>
        <source>Unable to estimate the file size.</source>
        <translation>Impossibile stimare la dimensione del file.</translation>
    </message>
    <message>
        <source>The estimated size of each file is about %1.</source>
        <translation>La dimensione stimata di ogni file è di circa %1.</translation>
    </message>
    <message>
        <source>The file size depends on device sample rate and channels.</source>
        <translation>La dimensione del file dipende dalla frequenza di campionamento e dai canali del dispositivo.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (depending on audio content).</source>
        <translation>La dimensione stimata di ogni file è compresa tra circa %1 e %2 (a seconda del contenuto audio).</translation>
    </message>
    <message>
        <source>The file size depends on audio content and device parameters.</source>
        <translation>La dimensione del file dipende dal contenuto audio e dai parametri del dispositivo.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</source>
        <translation>La dimensione stimata di ogni file è compresa tra circa %1 e %2 (%3, il bitrate medio dipende dal contenuto audio).</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2.</source>
        <translation>La dimensione stimata di ogni file è compresa tra circa %1 e %2.</translation>
    </message>
    <message>
        <source>The file size depends on the actual encoded bitrate.</source>
        <translation>La dimensione del file dipende dal bitrate effettivo di codifica.</translation>
    </message>
    <message>
        <source>With the current settings, each file records up to %1.</source>
        <translation>Con le impostazioni attuali, ogni file registra fino a %1.</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>La registrazione si interromperà quando un singolo file raggiunge &lt;b&gt;%1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</source>
        <translation>L&apos;output totale di questa sessione è limitato a &lt;b&gt;%1 MB&lt;/b&gt;. %2</translation>
    </message>
    <message>
        <source>The recording stops when either limit is reached first.</source>
        <translation>La registrazione si interrompe al raggiungimento del primo dei due limiti.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>Nota: con la modalità di suddivisione attuale ogni file non può superare &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; Per modificarla, fai clic su &quot;Impostazioni&quot; -&gt; &quot;Limite per file&quot; -&gt; &quot;Tipo di limite&quot;.</translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Open the folder in the file manager</source>
        <translation>Apri la cartella nel gestore file</translation>
    </message>
    <message>
        <source>Recording stopped: reached the stop time %1</source>
        <translation>Registrazione interrotta: raggiunta l&apos;ora di arresto %1</translation>
    </message>
    <message numerus="yes">
        <source>Recording stopped. %n file(s). Duration %1. Total %2.</source>
        <translation>
            <numerusform>Registrazione interrotta. %n file. Durata: %1. Totale: %2.</numerusform>
            <numerusform>Registrazione interrotta. %n file. Durata: %1. Totale: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s), %1 coming in 30m</source>
        <translation>
            <numerusform>%n attività, %1 nei prossimi 30&#xa0;min</numerusform>
            <numerusform>%n attività, %1 nei prossimi 30&#xa0;min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n secondo</numerusform>
            <numerusform>%n secondi</numerusform>
        </translation>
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
        <translation>%1 canali</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz.</source>
        <translation>%1 non può codificare a %2 Hz.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2.</source>
        <translation>%1 non può codificare in %2.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2 at %3 Hz %4.</source>
        <translation>%1 non può codificare %2 a %3 Hz in %4.</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz %3 (%4).</source>
        <translation>%1 non può codificare a %2 Hz in %3 (%4).</translation>
    </message>
    <message>
        <source>Choose other values for this format in the settings.</source>
        <translation>Scegli altri valori per questo formato nelle impostazioni.</translation>
    </message>
    <message>
        <source>A serious error occurred in the processing workflow! The recording has stopped.</source>
        <translation>Si è verificato un errore grave nel flusso di elaborazione! La registrazione è stata interrotta.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode does not split recordings: each recording is written to one file. To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>Nota: la modalità di suddivisione attuale non divide le registrazioni: ogni registrazione viene scritta in un solo file. Per modificarla, fai clic su &quot;Impostazioni&quot; -&gt; &quot;Limite per file&quot; -&gt; &quot;Tipo di limite&quot;.</translation>
    </message>
    <message>
        <source>The sound server does not answer.</source>
        <translation>Il server audio non risponde.</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>Dispositivo sconosciuto</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (mancante)</translation>
    </message>
    <message>
        <source>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;%1&quot; mode.</source>
        <translation>La modalità di registrazione attuale richiede un microfono, ma non è stato rilevato alcun microfono.
Collega un microfono o passa alla modalità &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No microphone device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>Non è stato rilevato alcun microfono. La modalità di registrazione passerà a &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;%1&quot; mode.</source>
        <translation>La modalità di registrazione attuale richiede un dispositivo di uscita audio del PC, ma non ne è stato rilevato alcuno.
Collega un dispositivo di uscita audio o passa alla modalità &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No PC sound output device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>Non è stato rilevato alcun dispositivo di uscita audio del PC. La modalità di registrazione passerà a &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>In attesa del server audio...</translation>
    </message>
    <message>
        <source>Waiting for the audio devices...</source>
        <translation>In attesa dei dispositivi audio...</translation>
    </message>
    <message>
        <source>Files kept: %1</source>
        <translation>File conservati: %1</translation>
    </message>
    <message>
        <source>No microphone was found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>Nessun microfono trovato all&apos;avvio dell&apos;esecuzione: è stato registrato solo l&apos;audio del PC.</translation>
    </message>
    <message>
        <source>The microphone &quot;%1&quot; was not found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>Il microfono &quot;%1&quot; non è stato trovato all&apos;avvio dell&apos;esecuzione: è stato registrato solo l&apos;audio del PC.</translation>
    </message>
    <message>
        <source>No PC sound output device was found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>Nessun dispositivo di uscita audio del PC trovato all&apos;avvio dell&apos;esecuzione: è stato registrato solo il microfono.</translation>
    </message>
    <message>
        <source>The PC sound output device &quot;%1&quot; was not found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>Il dispositivo di uscita audio del PC &quot;%1&quot; non è stato trovato all&apos;avvio dell&apos;esecuzione: è stato registrato solo il microfono.</translation>
    </message>
</context>
<context>
    <name>MCsQtDownloader</name>
    <message>
        <source>Only https addresses can be downloaded: %1</source>
        <translation>È possibile scaricare solo indirizzi https: %1</translation>
    </message>
    <message>
        <source>Failed to create network request</source>
        <translation>Impossibile creare la richiesta di rete</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>Download completed successfully</source>
        <translation>Download completato correttamente</translation>
    </message>
    <message>
        <source>Too many redirects (limit: %1)</source>
        <translation>Troppi reindirizzamenti (limite: %1)</translation>
    </message>
    <message>
        <source>Redirect to an insecure address refused: %1</source>
        <translation>Reindirizzamento a un indirizzo non sicuro rifiutato: %1</translation>
    </message>
    <message>
        <source>Failed to create redirected request</source>
        <translation>Impossibile creare la richiesta reindirizzata</translation>
    </message>
    <message>
        <source>Connection to server timed out (no data for %1 seconds)</source>
        <translation>Timeout della connessione al server (nessun dato per %1 secondi)</translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation>Errore di rete sconosciuto</translation>
    </message>
    <message>
        <source>Download cancelled by user</source>
        <translation>Download annullato dall&apos;utente</translation>
    </message>
    <message>
        <source>The download host is not configured. Set the host name in the recorder&apos;s settings file.</source>
        <translation>Il server di download non è configurato. Inserisci il nome del server nel file delle impostazioni del registratore.</translation>
    </message>
    <message>
        <source>The download host &quot;%1&quot; is not configured: it is a placeholder name. Set the real host name in the recorder&apos;s settings file.</source>
        <translation>Il server di download &quot;%1&quot; non è configurato: è un nome segnaposto. Inserisci il nome reale del server nel file delle impostazioni del registratore.</translation>
    </message>
</context>
<context>
    <name>MCsRecordSettingsDialog</name>
    <message>
        <source>Virtual</source>
        <translation>Virtuale</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>Impostazioni di registrazione</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modalità</translation>
    </message>
    <message>
        <source>Mixed (Output + Input)</source>
        <translation>Misto (uscita + ingresso)</translation>
    </message>
    <message>
        <source>Only PC Sound (Output)</source>
        <translation>Solo audio del PC (uscita)</translation>
    </message>
    <message>
        <source>Only Microphone (Input)</source>
        <translation>Solo microfono (ingresso)</translation>
    </message>
    <message>
        <source>Adjust the volume ratio</source>
        <translation>Regola il rapporto di volume</translation>
    </message>
    <message>
        <source>Adjust the balance between microphone input and PC audio in the final recording.</source>
        <translation>Regola il bilanciamento tra l&apos;ingresso del microfono e l&apos;audio del PC nella registrazione finale.</translation>
    </message>
    <message>
        <source>Mic Volume</source>
        <translation>Volume microfono</translation>
    </message>
    <message>
        <source>PC Volume</source>
        <translation>Volume PC</translation>
    </message>
    <message>
        <source>Input Devices (Microphone)</source>
        <translation>Dispositivi di ingresso (microfono)</translation>
    </message>
    <message>
        <source>Default input: (not detected)</source>
        <translation>Ingresso predefinito: (non rilevato)</translation>
    </message>
    <message>
        <source>System Playback Devices (Output)</source>
        <translation>Dispositivi di riproduzione di sistema (uscita)</translation>
    </message>
    <message>
        <source>Default output: (not detected)</source>
        <translation>Uscita predefinita: (non rilevata)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Loading audio devices...</source>
        <translation>Caricamento dei dispositivi audio...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>Attendere</translation>
    </message>
    <message>
        <source>Current OS Default output: %1</source>
        <translation>Uscita predefinita attuale del sistema: %1</translation>
    </message>
    <message>
        <source>Current OS Default input: %1</source>
        <translation>Ingresso predefinito attuale del sistema: %1</translation>
    </message>
    <message>
        <source>PC audio is louder in the mix.</source>
        <translation>Nel mix l&apos;audio del PC è più forte.</translation>
    </message>
    <message>
        <source>Balanced mix between microphone and PC audio.</source>
        <translation>Mix bilanciato tra microfono e audio del PC.</translation>
    </message>
    <message>
        <source>Microphone is louder in the mix.</source>
        <translation>Nel mix il microfono è più forte.</translation>
    </message>
    <message>
        <source>The sound server is not running. The devices are listed again as soon as it answers.</source>
        <translation>Il server audio non è in esecuzione. I dispositivi verranno elencati di nuovo non appena risponde.</translation>
    </message>
    <message>
        <source>The sound server does not answer. The devices are listed again as soon as it answers.</source>
        <translation>Il server audio non risponde. I dispositivi verranno elencati di nuovo non appena risponde.</translation>
    </message>
</context>
<context>
    <name>MCsScheduledStart</name>
    <message>
        <source>The scheduled recording was not started: %1</source>
        <translation>La registrazione pianificata non è stata avviata: %1</translation>
    </message>
</context>
<context>
    <name>MCsSettingsDialog</name>
    <message>
        <source>Low</source>
        <translation>Bassa</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Voice Activation System</source>
        <translation>Sistema di attivazione vocale</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effetti</translation>
    </message>
    <message>
        <source>File Length Limitation</source>
        <translation>Limite per file</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>Tasti di scelta rapida</translation>
    </message>
    <message>
        <source>Voice to Text</source>
        <translation>Voce in testo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>Registra da:</translation>
    </message>
    <message>
        <source>PC Sounds and Microphone</source>
        <translation>Audio del PC e microfono</translation>
    </message>
    <message>
        <source>PC Sounds</source>
        <translation>Audio del PC</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Impostazioni audio</translation>
    </message>
    <message>
        <source>enable VBR if supported</source>
        <translation>attiva VBR se supportato</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Formato di uscita:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Bitrate audio:</translation>
    </message>
    <message>
        <source>Audio Sample:</source>
        <translation>Campionamento:</translation>
    </message>
    <message>
        <source>Audio Channels:</source>
        <translation>Canali audio:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Cartella di destinazione:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>Specify prefix for the file name:</source>
        <translation>Prefisso del nome file:</translation>
    </message>
    <message>
        <source>(Optional)</source>
        <translation>(Facoltativo)</translation>
    </message>
    <message>
        <source>Specify the naming convention:</source>
        <translation>Schema di denominazione:</translation>
    </message>
    <message>
        <source>Only the following placeholders are supported:
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
&quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</source>
        <translation>Sono supportati solo i seguenti segnaposto:
&quot;YYYY&quot; per l&apos;anno, &quot;MM&quot; per il mese, &quot;DD&quot; per il giorno del mese
&quot;hh&quot; per l&apos;ora, &quot;mm&quot; per i minuti e &quot;ss&quot; per i secondi.</translation>
    </message>
    <message>
        <source>Silence detection threshold:</source>
        <translation>Soglia di rilevamento del silenzio:</translation>
    </message>
    <message>
        <source>It recongnizes input level below the threshold as silence.</source>
        <translation>Un livello di ingresso inferiore alla soglia viene considerato silenzio.</translation>
    </message>
    <message>
        <source>Refer:</source>
        <translation>Riferimento:</translation>
    </message>
    <message>
        <source>Very quiet (breathing, whispering)  </source>
        <translation>Molto silenzioso (respiro, sussurro)  </translation>
    </message>
    <message>
        <source>Quiet environment (library, soft room tone)  </source>
        <translation>Ambiente silenzioso (biblioteca, stanza tranquilla)  </translation>
    </message>
    <message>
        <source>Moderate background noise (office, home ambience)  </source>
        <translation>Rumore di fondo moderato (ufficio, ambiente domestico)  </translation>
    </message>
    <message>
        <source>Normal conversation level at 1 meter</source>
        <translation>Conversazione normale a 1 metro</translation>
    </message>
    <message>
        <source>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</source>
        <translation>Nota: il programma usa tutti i dati vocali acquisiti per stabilire se c&apos;è silenzio, in base all&apos;opzione &quot;Registra da&quot; selezionata.</translation>
    </message>
    <message>
        <source>Start/Pause Mode</source>
        <translation>Modalità avvio/pausa</translation>
    </message>
    <message>
        <source>Pause recording after</source>
        <translation>Metti in pausa la registrazione dopo</translation>
    </message>
    <message>
        <source>seconds of silence. </source>
        <translation>secondi di silenzio. </translation>
    </message>
    <message>
        <source>Continue recording(write sound data to current file) when sound are detected.</source>
        <translation>Riprendi la registrazione (scrive l&apos;audio nel file attuale) quando viene rilevato un suono.</translation>
    </message>
    <message>
        <source>Start a new recording(write sound data to new file) when sound are detected.</source>
        <translation>Avvia una nuova registrazione (scrive l&apos;audio in un nuovo file) quando viene rilevato un suono.</translation>
    </message>
    <message>
        <source>Stop recording after</source>
        <translation>Interrompi la registrazione dopo</translation>
    </message>
    <message>
        <source>seconds of silence.</source>
        <translation>secondi di silenzio.</translation>
    </message>
    <message>
        <source>Noise suppression mode</source>
        <translation>Modalità di riduzione del rumore</translation>
    </message>
    <message>
        <source>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</source>
        <translation>La riduzione del rumore attenua il rumore di fondo, per registrazioni più pulite e chiare.</translation>
    </message>
    <message>
        <source>Volume Gain:</source>
        <translation>Guadagno volume:</translation>
    </message>
    <message>
        <source>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</source>
        <translation>[Solo microfono] Il guadagno aumenta il volume dell&apos;audio, rendendo il suono più forte e definito.</translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation>Tipo di limite</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Secondi</translation>
    </message>
    <message>
        <source>FLL mode</source>
        <translation>Modalità limite</translation>
    </message>
    <message>
        <source>Create a new file when the limit is reached.</source>
        <translation>Crea un nuovo file al raggiungimento del limite.</translation>
    </message>
    <message>
        <source>Stop recording when the limit is reached.</source>
        <translation>Interrompi la registrazione al raggiungimento del limite.</translation>
    </message>
    <message>
        <source>Limit total output size per recording process.</source>
        <translation>Limita la dimensione totale dell&apos;output per ogni registrazione.</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Once reach the limitation, the record process will be stopped.</source>
        <translation>Al raggiungimento del limite, la registrazione verrà interrotta.</translation>
    </message>
    <message>
        <source>Start / Stop:</source>
        <translation>Avvia / Interrompi:</translation>
    </message>
    <message>
        <source>Enable Voice to Text</source>
        <translation>Attiva Voce in testo</translation>
    </message>
    <message>
        <source>Voice to Text is disabled.</source>
        <translation>Voce in testo è disattivato.</translation>
    </message>
    <message>
        <source>Voice to Text Settings</source>
        <translation>Impostazioni Voce in testo</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>Scarica...</translation>
    </message>
    <message>
        <source>Download a model from the official repository</source>
        <translation>Scarica un modello dal repository ufficiale</translation>
    </message>
    <message>
        <source>Enable Flash Attention (requires compatible GPU)</source>
        <translation>Attiva Flash Attention (richiede una GPU compatibile)</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Lingua:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Modello:</translation>
    </message>
    <message>
        <source>GPU Device:</source>
        <translation>Dispositivo GPU:</translation>
    </message>
    <message>
        <source>No-Speech Filter Threshold : </source>
        <translation>Soglia del filtro assenza di parlato: </translation>
    </message>
    <message>
        <source>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</source>
        <translation>Probabilità che l&apos;audio non contenga parlato. I valori alti vengono etichettati come [Non riconosciuto].</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>(determined by sample rate)</source>
        <translation>(determinato dalla frequenza di campionamento)</translation>
    </message>
    <message>
        <source>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</source>
        <translation>I formati PCM (WAV, AIFF, ecc.) hanno un bitrate fisso che dipende da frequenza di campionamento, canali e profondità di bit.</translation>
    </message>
    <message>
        <source>(lossless, varies by content)</source>
        <translation>(lossless, varia con il contenuto)</translation>
    </message>
    <message>
        <source>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</source>
        <translation>I formati lossless (FLAC, ecc.) hanno un bitrate variabile che dipende dal contenuto audio.</translation>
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
        <translation>Che cos&apos;è il VBR?</translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</source>
        <translation>Il VBR (Variable Bit Rate, bitrate variabile) consente al codificatore di regolare dinamicamente il bitrate in base alla complessità dell&apos;audio. Rispetto al CBR (Constant Bit Rate, bitrate costante), che usa un bitrate fisso per tutta la registrazione, può offrire una qualità complessiva migliore e file più piccoli.</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Seleziona la cartella di destinazione</translation>
    </message>
    <message>
        <source>(No controller available)</source>
        <translation>(Nessun controller disponibile)</translation>
    </message>
    <message>
        <source>(No models found)</source>
        <translation>(Nessun modello trovato)</translation>
    </message>
    <message>
        <source>No GPU devices found</source>
        <translation>Nessun dispositivo GPU trovato</translation>
    </message>
    <message>
        <source>(None) - %1</source>
        <translation>(Nessuno) - %1</translation>
    </message>
    <message>
        <source> (not supported by model)</source>
        <translation> (non supportato dal modello)</translation>
    </message>
    <message>
        <source>Model and system configuration are compatible.</source>
        <translation>Il modello e la configurazione di sistema sono compatibili.</translation>
    </message>
    <message>
        <source>Cannot enable: No model available. Please download a model first.</source>
        <translation>Impossibile attivare: nessun modello disponibile. Scarica prima un modello.</translation>
    </message>
    <message>
        <source>Voice to Text is enabled.</source>
        <translation>Voce in testo è attivato.</translation>
    </message>
    <message>
        <source>Warning: No GPU device found. Running on CPU may be very slow.</source>
        <translation>Attenzione: nessun dispositivo GPU trovato. L&apos;esecuzione sulla CPU può essere molto lenta.</translation>
    </message>
    <message>
        <source>Downloading model meta, please wait...</source>
        <translation>Download dei metadati del modello, attendere...</translation>
    </message>
    <message>
        <source>Cannot open meta file for reading.</source>
        <translation>Impossibile aprire il file dei metadati in lettura.</translation>
    </message>
    <message>
        <source>Cannot download meta file: </source>
        <translation>Impossibile scaricare il file dei metadati: </translation>
    </message>
    <message>
        <source>Invalid meta file format.</source>
        <translation>Formato del file dei metadati non valido.</translation>
    </message>
    <message>
        <source>No models available for download. Please contact support agents.</source>
        <translation>Nessun modello disponibile per il download. Contatta l&apos;assistenza.</translation>
    </message>
    <message>
        <source>Invalid model selection.</source>
        <translation>Selezione del modello non valida.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is already downloaded at:
%2</source>
        <translation>Il modello &quot;%1&quot; è già stato scaricato in:
%2</translation>
    </message>
    <message>
        <source>Downloading files...</source>
        <translation>Download dei file...</translation>
    </message>
    <message>
        <source>Downloading model file...
You may cancel and resume later.</source>
        <translation>Download del file del modello...
Puoi annullare e riprendere più tardi.</translation>
    </message>
    <message>
        <source>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</source>
        <translation>Attuale: %1% — Filtro rigoroso. Adatto ad ambienti silenziosi con parlato chiaro. In condizioni rumorose può perdere parte del parlato valido.</translation>
    </message>
    <message>
        <source>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</source>
        <translation>Attuale: %1% — Filtro moderato. Adatto a sottotitoli in tempo reale e all&apos;uso quotidiano. Bilancia la conservazione del parlato valido e il filtraggio del rumore.</translation>
    </message>
    <message>
        <source>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</source>
        <translation>Attuale: %1% — Filtro standard (consigliato). Ideale per registrazioni generiche e trascrizione di riunioni. Bilanciato tra falsi positivi e parlato perso.</translation>
    </message>
    <message>
        <source>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</source>
        <translation>Attuale: %1% — Filtro permissivo. Mantiene la maggior parte dei segmenti audio, compresi quelli incerti. Adatto ad ambienti rumorosi o a parlato a basso volume, per non perdere contenuti.</translation>
    </message>
    <message>
        <source>Voice to Text: No model selected. Please select a model or disable the feature.</source>
        <translation>Voce in testo: nessun modello selezionato. Seleziona un modello o disattiva la funzione.</translation>
    </message>
    <message>
        <source>Voice to Text: %1</source>
        <translation>Voce in testo: %1</translation>
    </message>
    <message>
        <source>Output directory does not exist: %1</source>
        <translation>La cartella di destinazione non esiste: %1</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Errore di convalida</translation>
    </message>
    <message>
        <source>Voice-to-Text language is not selected or invalid.</source>
        <translation>La lingua di Voce in testo non è selezionata o non è valida.</translation>
    </message>
    <message>
        <source>Voice-to-Text model path is empty.</source>
        <translation>Il percorso del modello di Voce in testo è vuoto.</translation>
    </message>
    <message>
        <source>Voice-to-Text model file does not exist.</source>
        <translation>Il file del modello di Voce in testo non esiste.</translation>
    </message>
    <message>
        <source>Selected GPU device ID (%1) is invalid. Total available devices: %2.</source>
        <translation>L&apos;ID del dispositivo GPU selezionato (%1) non è valido. Dispositivi disponibili in totale: %2.</translation>
    </message>
    <message>
        <source>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</source>
        <translation>La memoria GPU libera disponibile (%1 MB) sul dispositivo &quot;%2&quot; potrebbe non essere sufficiente per il modello di Voce in testo selezionato (requisito stimato: %3 MB).

Il modello potrebbe non caricarsi o non funzionare correttamente.</translation>
    </message>
    <message>
        <source>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</source>
        <translation>La memoria di sistema disponibile (%1 MB) potrebbe non essere sufficiente per il modello di Voce in testo selezionato (requisito stimato: %2 MB).

Il modello potrebbe non caricarsi o non funzionare correttamente.</translation>
    </message>
    <message>
        <source>Downloaded file not found: </source>
        <translation>File scaricato non trovato: </translation>
    </message>
    <message>
        <source>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</source>
        <translation>Il file scaricato è danneggiato (md5 scaricato: %1, md5 corretto: %2)! Scaricalo di nuovo per risolvere il problema!</translation>
    </message>
    <message>
        <source>Failed to move downloaded file to target location.</source>
        <translation>Impossibile spostare il file scaricato nella posizione di destinazione.</translation>
    </message>
    <message>
        <source>In file names, / \ : * ? &quot; &lt; &gt; | become &quot;_&quot; and leading dots are dropped.</source>
        <translation>Nei nomi dei file, / \ : * ? &quot; &lt; &gt; | diventano &quot;_&quot; e i punti iniziali vengono tolti.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Continuare?</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>Esempio: %1</translation>
    </message>
    <message>
        <source>Voice-to-Text model file cannot be read as a whisper model.</source>
        <translation>Il file del modello di Voce in testo non può essere letto come modello Whisper.</translation>
    </message>
</context>
<context>
    <name>MCsSubtitlePanel</name>
    <message>
        <source>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</source>
        <translation>A seconda delle prestazioni del computer, i sottotitoli possono comparire con un ritardo da %1 a %2 secondi.</translation>
    </message>
    <message>
        <source>Live Subtitles</source>
        <translation>Sottotitoli in tempo reale</translation>
    </message>
    <message>
        <source>Auto-scroll to latest subtitles</source>
        <translation>Scorri automaticamente agli ultimi sottotitoli</translation>
    </message>
    <message>
        <source>Copy all subtitles to clipboard</source>
        <translation>Copia tutti i sottotitoli negli appunti</translation>
    </message>
    <message>
        <source>Clear all subtitles</source>
        <translation>Cancella tutti i sottotitoli</translation>
    </message>
    <message>
        <source>Close panel</source>
        <translation>Chiudi pannello</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Pagina su</translation>
    </message>
    <message>
        <source>Scroll Up One Line</source>
        <translation>Scorri su di una riga</translation>
    </message>
    <message>
        <source>Scroll Down One Line</source>
        <translation>Scorri giù di una riga</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Pagina giù</translation>
    </message>
    <message>
        <source>Include timestamps when saving</source>
        <translation>Includi gli orari nel salvataggio</translation>
    </message>
    <message>
        <source>Save TXT</source>
        <translation>Salva TXT</translation>
    </message>
    <message>
        <source>Save SRT</source>
        <translation>Salva SRT</translation>
    </message>
    <message>
        <source>Save DOCX</source>
        <translation>Salva DOCX</translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation>Impossibile scrivere nel file: %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>No subtitle data available.</source>
        <translation>Nessun dato dei sottotitoli disponibile.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fatto</translation>
    </message>
    <message>
        <source>Save as TXT</source>
        <translation>Salva come TXT</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>File di testo (*.txt)</translation>
    </message>
    <message>
        <source>TXT file saved to:
%1</source>
        <translation>File TXT salvato in:
%1</translation>
    </message>
    <message>
        <source>Save as SRT</source>
        <translation>Salva come SRT</translation>
    </message>
    <message>
        <source>SRT Subtitle Files (*.srt)</source>
        <translation>File di sottotitoli SRT (*.srt)</translation>
    </message>
    <message>
        <source>SRT file saved to:
%1</source>
        <translation>File SRT salvato in:
%1</translation>
    </message>
    <message>
        <source>Save as DOCX</source>
        <translation>Salva come DOCX</translation>
    </message>
    <message>
        <source>DOCX Files (*.docx)</source>
        <translation>File DOCX (*.docx)</translation>
    </message>
    <message>
        <source>DOCX file saved to:
%1</source>
        <translation>File DOCX salvato in:
%1</translation>
    </message>
</context>
<context>
    <name>MCsUserOpLogManager</name>
    <message>
        <source>Schedule</source>
        <translation>Pianificato</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Proprio ora</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>%n giorno fa</numerusform>
            <numerusform>%n giorni fa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>%n ora fa</numerusform>
            <numerusform>%n ore fa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>%n minuto fa</numerusform>
            <numerusform>%n minuti fa</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsVoiceToTextLink</name>
    <message>
        <source>Voice-to-Text Initialization Failed</source>
        <translation>Inizializzazione di Voce in testo non riuscita</translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed! Reason:
</source>
        <translation>Inizializzazione di Voce in testo non riuscita! Motivo:
</translation>
    </message>
    <message>
        <source>Initializing Voice-to-Text model, please wait...</source>
        <translation>Inizializzazione del modello di trascrizione vocale, attendere...</translation>
    </message>
    <message>
        <source>Closing Voice to Text engine, please wait...</source>
        <translation>Chiusura del motore di trascrizione vocale, attendere...</translation>
    </message>
</context>
<context>
    <name>MCsWhisperModelSelectDialog</name>
    <message>
        <source>Select a Voice to Text Model to download</source>
        <translation>Seleziona un modello Voce in testo da scaricare</translation>
    </message>
    <message>
        <source>Please select a Voice to Text model to download:</source>
        <translation>Seleziona un modello Voce in testo da scaricare:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Migliore</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mic</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altoparlante</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Download failed: </source>
        <translation>Download non riuscito: </translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Operazione riuscita</translation>
    </message>
    <message>
        <source>Download completed! Average speed: %1 KB/s</source>
        <translation>Download completato! Velocità media: %1 KB/s</translation>
    </message>
</context>
<context>
    <name>aboutdlg</name>
    <message>
        <source>Contact Us</source>
        <translation>Contattaci</translation>
    </message>
    <message>
        <source>About us</source>
        <translation>Chi siamo</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Versione: </translation>
    </message>
    <message>
        <source>Recording made simple for everyone.</source>
        <translation>Registrare, semplice per tutti.</translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation>Home page:</translation>
    </message>
    <message>
        <source>Support Center:</source>
        <translation>Centro assistenza:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
