<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Dialog</name>
    <message>
        <source>Batch Rename</source>
        <translation>Stapelumbenennung</translation>
    </message>
    <message>
        <source>Please choose the batch to rename:</source>
        <translation>Bitte wählen Sie den umzubenennenden Stapel:</translation>
    </message>
    <message>
        <source>New Batch Name:</source>
        <translation>Neuer Stapelname:</translation>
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
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>Kein Untertitel</translation>
    </message>
    <message>
        <source>Failed to play:
%1

Reason:
%2</source>
        <translation>Wiedergabe fehlgeschlagen:
%1

Grund:
%2</translation>
    </message>
    <message>
        <source>Loading audio files...</source>
        <translation>Audiodateien werden geladen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Loading: %1
(%2 / %3)</source>
        <translation>Laden: %1
(%2 / %3)</translation>
    </message>
    <message>
        <source>Add audio files</source>
        <translation>Audiodateien hinzufügen</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>[File Error]</source>
        <translation>[Dateifehler]</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Gesamt: %1</translation>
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
        <translation>Mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>%1ch</source>
        <translation>%1 Kanäle</translation>
    </message>
    <message>
        <source>No track</source>
        <translation>Kein Titel</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Keine Datei</translation>
    </message>
    <message>
        <source>Total: 0:00</source>
        <translation>Gesamt: 0:00</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Failed to open file for writing: %1</source>
        <translation>Datei kann nicht zum Schreiben geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Failed to open file for reading: %1</source>
        <translation>Datei kann nicht zum Lesen geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>Wiedergabeliste speichern</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Load Playlist</source>
        <translation>Wiedergabeliste laden</translation>
    </message>
    <message>
        <source>&amp;Open file folder</source>
        <translation>Dateiordner ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>No files available for batch rename.</source>
        <translation>Keine Dateien zum Umbenennen vorhanden.</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Stapelumbenennung</translation>
    </message>
    <message>
        <source>No file was renamed.</source>
        <translation>Es wurde keine Datei umbenannt.</translation>
    </message>
    <message>
        <source>Invalid website URL.</source>
        <translation>Ungültige Website-Adresse.</translation>
    </message>
    <message>
        <source>Failed to open website:
%1</source>
        <translation>Website konnte nicht geöffnet werden:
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
        <translation>Zurückspulen</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Vorspulen</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Wiedergabegeschwindigkeit</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Repeat One</source>
        <translation>Titel wiederholen</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>Alle wiederholen</translation>
    </message>
    <message>
        <source>Play All Once</source>
        <translation>Alle einmal abspielen</translation>
    </message>
    <message>
        <source>Play Mode</source>
        <translation>Wiedergabemodus</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>WIEDERGABELISTE</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Auswahl entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>Liste speichern</translation>
    </message>
    <message>
        <source>Load List</source>
        <translation>Liste laden</translation>
    </message>
    <message>
        <source>Edit your recordings: try our free audio editing tools.</source>
        <translation>Aufnahmen bearbeiten: Testen Sie unsere kostenlosen Audio-Editoren.</translation>
    </message>
    <message>
        <source>Get it</source>
        <translation>Jetzt holen</translation>
    </message>
    <message>
        <source>The audio output could not be opened.</source>
        <translation>Die Audioausgabe konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The audio output stopped working.</source>
        <translation>Die Audioausgabe funktioniert nicht mehr.</translation>
    </message>
</context>
<context>
    <name>MCsBatchRenamer</name>
    <message>
        <source>The new name is empty.</source>
        <translation>Der neue Name ist leer.</translation>
    </message>
    <message>
        <source>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation>Der neue Name darf weder &quot;/&quot;, &quot;\&quot; noch &quot;..&quot; enthalten.</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 existiert bereits</translation>
    </message>
    <message>
        <source>it could not be renamed</source>
        <translation>konnte nicht umbenannt werden</translation>
    </message>
    <message>
        <source>its subtitle could not be renamed</source>
        <translation>der Untertitel konnte nicht umbenannt werden</translation>
    </message>
    <message>
        <source>renamed, but its subtitle %1 kept its name</source>
        <translation>umbenannt, aber der Untertitel %1 behielt seinen Namen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) kept their names:</source>
        <translation>
            <numerusform>%n Datei hat ihren Namen behalten:</numerusform>
            <numerusform>%n Dateien haben ihre Namen behalten:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsCaptureEndTexts</name>
    <message>
        <source>PC sound capture stopped: the output device was removed</source>
        <translation>PC-Ton-Aufnahme beendet: Das Ausgabegerät wurde entfernt</translation>
    </message>
    <message>
        <source>PC sound capture stopped: the sound server went away</source>
        <translation>PC-Ton-Aufnahme beendet: Der Soundserver ist nicht mehr erreichbar</translation>
    </message>
    <message>
        <source>PC sound capture stopped: reading failed</source>
        <translation>PC-Ton-Aufnahme beendet: Lesen fehlgeschlagen</translation>
    </message>
    <message>
        <source>PC sound capture stopped: %1</source>
        <translation>PC-Ton-Aufnahme beendet: %1</translation>
    </message>
    <message>
        <source>Cannot capture PC sound: %1</source>
        <translation>PC-Ton kann nicht aufgenommen werden: %1</translation>
    </message>
    <message>
        <source>Microphone capture stopped: %1 is no longer available</source>
        <translation>Mikrofonaufnahme beendet: %1 ist nicht mehr verfügbar</translation>
    </message>
    <message>
        <source>Microphone capture stopped: the sound server went away</source>
        <translation>Mikrofonaufnahme beendet: Der Soundserver ist nicht mehr erreichbar</translation>
    </message>
    <message>
        <source>Capture stopped: the sound server went away</source>
        <translation>Aufnahme beendet: Der Soundserver ist nicht mehr erreichbar</translation>
    </message>
</context>
<context>
    <name>MCsFilePropertyDialog</name>
    <message>
        <source>File Properties</source>
        <translation>Dateieigenschaften</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>[Basic Information]
</source>
        <translation>[Allgemeine Informationen]
</translation>
    </message>
    <message>
        <source>File Name: %1
</source>
        <translation>Dateiname: %1
</translation>
    </message>
    <message>
        <source>Path: %1
</source>
        <translation>Pfad: %1
</translation>
    </message>
    <message>
        <source>Size: %1 KB
</source>
        <translation>Größe: %1 KB
</translation>
    </message>
    <message>
        <source>Created: %1
</source>
        <translation>Erstellt: %1
</translation>
    </message>
    <message>
        <source>Modified: %1
</source>
        <translation>Geändert: %1
</translation>
    </message>
    <message>
        <source>[Audio Information]
</source>
        <translation>[Audioinformationen]
</translation>
    </message>
    <message>
        <source>Duration: %1
</source>
        <translation>Dauer: %1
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
        <translation>Abtastrate: %1 Hz
</translation>
    </message>
    <message>
        <source>Channels: %1
</source>
        <translation>Kanäle: %1
</translation>
    </message>
    <message>
        <source>Audio information not available.
</source>
        <translation>Keine Audioinformationen verfügbar.
</translation>
    </message>
</context>
<context>
    <name>MCsLogViewerDialog</name>
    <message>
        <source>Activity Log</source>
        <translation>Aktivitätsprotokoll</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolgreich</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Clear Logs</source>
        <translation>Protokolle löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all logs? This action cannot be undone.</source>
        <translation>Möchten Sie wirklich alle Protokolle löschen? Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>MCsPL_AudioFileAutoEncoder</name>
    <message>
        <source>Session size limit reached.</source>
        <translation>Größenlimit der Sitzung erreicht.</translation>
    </message>
    <message>
        <source>No encoder found for format %1</source>
        <translation>Kein Encoder für das Format %1 gefunden</translation>
    </message>
    <message>
        <source>Failed to allocate codec context</source>
        <translation>Codec-Kontext konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Failed to open codec: %1</source>
        <translation>Codec konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Unsupported input sample format</source>
        <translation>Nicht unterstütztes Eingabe-Sampleformat</translation>
    </message>
    <message>
        <source>swr init failed</source>
        <translation>swr-Initialisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>av_audio_fifo_alloc failed</source>
        <translation>av_audio_fifo_alloc fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to open output file: %1</source>
        <translation>Ausgabedatei konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Failed to allocate output context</source>
        <translation>Ausgabekontext konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Failed to create stream</source>
        <translation>Stream konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Failed to write header</source>
        <translation>Header konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>av_samples_alloc failed</source>
        <translation>av_samples_alloc fehlgeschlagen</translation>
    </message>
    <message>
        <source>swr_convert failed</source>
        <translation>swr_convert fehlgeschlagen</translation>
    </message>
    <message>
        <source>av_audio_fifo_write failed</source>
        <translation>av_audio_fifo_write fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to allocate audio frame</source>
        <translation>Audio-Frame konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Failed to send audio frame to the encoder: %1</source>
        <translation>Audio-Frame konnte nicht an den Encoder übergeben werden: %1</translation>
    </message>
    <message>
        <source>Failed to allocate audio packet</source>
        <translation>Audiopaket konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Failed to receive encoded packet: %1</source>
        <translation>Kodiertes Paket konnte nicht empfangen werden: %1</translation>
    </message>
    <message>
        <source>Failed to write audio packet: %1</source>
        <translation>Audiopaket konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Slice limit reached.</source>
        <translation>Segmentlimit erreicht.</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>Der Datenträger ist voll</translation>
    </message>
    <message>
        <source>The file name is too long</source>
        <translation>Der Dateiname ist zu lang</translation>
    </message>
</context>
<context>
    <name>MCsPL_ManagerPreprocessor</name>
    <message>
        <source>Recording stopped: reached %1 minute limit</source>
        <translation>Aufnahme beendet: Limit von %1 Minuten erreicht</translation>
    </message>
    <message>
        <source>Recording stopped: silence exceeded %1 seconds</source>
        <translation>Aufnahme beendet: Stille länger als %1 Sekunden</translation>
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
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Click to open Voice-to-Text settings</source>
        <translation>Klicken, um die Sprache-zu-Text-Einstellungen zu öffnen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme läuft</translation>
    </message>
    <message>
        <source>Record Paused</source>
        <translation>Aufnahme pausiert</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Target output folder is empty!</source>
        <translation>Der Zielordner ist leer!</translation>
    </message>
    <message>
        <source>Target output folder is not accessible:  %1</source>
        <translation>Auf den Zielordner kann nicht zugegriffen werden:  %1</translation>
    </message>
    <message>
        <source>The audio devices for the chosen recording mode are missing.</source>
        <translation>Die Audiogeräte für den gewählten Aufnahmemodus fehlen.</translation>
    </message>
    <message>
        <source>Target output format is empty!</source>
        <translation>Das Ausgabeformat ist leer!</translation>
    </message>
    <message>
        <source>Target output format is not supported!</source>
        <translation>Das Ausgabeformat wird nicht unterstützt!</translation>
    </message>
    <message>
        <source>Failed to initialize audio pipeline!</source>
        <translation>Audio-Pipeline konnte nicht initialisiert werden!</translation>
    </message>
    <message>
        <source>start pipeline Manager failed!</source>
        <translation>Pipeline-Manager konnte nicht gestartet werden!</translation>
    </message>
    <message>
        <source>Recording started in %1.</source>
        <translation>Aufnahme gestartet in %1.</translation>
    </message>
    <message>
        <source>The stopping condition has been met, and the recording program has stopped!</source>
        <translation>Die Stoppbedingung ist eingetreten, die Aufnahme wurde beendet!</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>Grund:</translation>
    </message>
    <message>
        <source>Stopping recording processes ... </source>
        <translation>Aufnahmeprozesse werden beendet ... </translation>
    </message>
    <message>
        <source>The recording was stopped because the program was asked to end (%1).</source>
        <translation>Die Aufnahme wurde beendet, weil das Programm zum Beenden aufgefordert wurde (%1).</translation>
    </message>
    <message>
        <source>The program was asked to end (%1) before the recording started.</source>
        <translation>Das Programm wurde vor Beginn der Aufnahme zum Beenden aufgefordert (%1).</translation>
    </message>
    <message>
        <source>No audio file was written.</source>
        <translation>Es wurde keine Audiodatei geschrieben.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>The recording stopped because an audio source was lost.</source>
        <translation>Die Aufnahme wurde beendet, weil eine Audioquelle verloren ging.</translation>
    </message>
    <message>
        <source>The audio recorded before the loss is kept in the files.</source>
        <translation>Der vor dem Verlust aufgenommene Ton bleibt in den Dateien erhalten.</translation>
    </message>
    <message>
        <source>Initializing audio devices...</source>
        <translation>Audiogeräte werden initialisiert...</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtuell</translation>
    </message>
    <message>
        <source>No Audio Source Selected</source>
        <translation>Keine Audioquelle ausgewählt</translation>
    </message>
    <message>
        <source>No audio device available</source>
        <translation>Kein Audiogerät verfügbar</translation>
    </message>
    <message>
        <source>The sound server is not running.</source>
        <translation>Der Soundserver läuft nicht.</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>Grund:</translation>
    </message>
    <message>
        <source>Switching audio source...</source>
        <translation>Audioquelle wird gewechselt...</translation>
    </message>
    <message>
        <source>Failed to switch audio source!</source>
        <translation>Audioquelle konnte nicht gewechselt werden!</translation>
    </message>
    <message>
        <source>Restarting audio pipeline...</source>
        <translation>Audio-Pipeline wird neu gestartet...</translation>
    </message>
    <message>
        <source>Failed to restart audio pipeline!</source>
        <translation>Audio-Pipeline konnte nicht neu gestartet werden!</translation>
    </message>
    <message>
        <source>Applying settings, please wait...</source>
        <translation>Einstellungen werden übernommen, bitte warten...</translation>
    </message>
    <message>
        <source>[Unrecognized]</source>
        <translation>[Nicht erkannt]</translation>
    </message>
    <message>
        <source>No Audio Device</source>
        <translation>Kein Audiogerät</translation>
    </message>
    <message>
        <source>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</source>
        <translation>Es wurde kein Audioeingabegerät (Mikrofon) oder -ausgabegerät (PC-Ton) gefunden.
Bitte schließen Sie ein Audiogerät an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No Microphone</source>
        <translation>Kein Mikrofon</translation>
    </message>
    <message>
        <source>No Output Device</source>
        <translation>Kein Ausgabegerät</translation>
    </message>
    <message>
        <source>Audio Input Devices Changed</source>
        <translation>Audioeingabegeräte geändert</translation>
    </message>
    <message>
        <source>The list of audio input devices has changed. </source>
        <translation>Die Liste der Audioeingabegeräte hat sich geändert. </translation>
    </message>
    <message>
        <source>If you need to adjust your audio settings, please do so accordingly.</source>
        <translation>Passen Sie bei Bedarf Ihre Audioeinstellungen entsprechend an.</translation>
    </message>
    <message>
        <source>Audio Output Devices Changed</source>
        <translation>Audioausgabegeräte geändert</translation>
    </message>
    <message>
        <source>The list of audio output devices has changed. </source>
        <translation>Die Liste der Audioausgabegeräte hat sich geändert. </translation>
    </message>
    <message>
        <source>Low Microphone Input</source>
        <translation>Mikrofonpegel zu niedrig</translation>
    </message>
    <message>
        <source>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</source>
        <translation>Bitte gehen Sie näher an das Mikrofon oder erhöhen Sie die Eingangslautstärke unter Einstellungen =&gt; Effekte =&gt; Lautstärkeverstärkung.</translation>
    </message>
    <message>
        <source>Volume Note</source>
        <translation>Hinweis zur Lautstärke</translation>
    </message>
    <message>
        <source>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</source>
        <translation>Liegt die Lautstärke unter %1, wird sie als Stille erkannt. Sie können diesen Schwellenwert unter &lt;b&gt;Einstellungen → Sprachaktivierung → Schwellenwert für Stille&lt;/b&gt; ändern.</translation>
    </message>
    <message>
        <source>Voice-to-Text Help</source>
        <translation>Hilfe zu Sprache-zu-Text</translation>
    </message>
    <message>
        <source>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</source>
        <translation>Diese Funktion wandelt Sprache in Echtzeit in Text um und speichert die Ergebnisse als TXT-, SRT- oder DOCX-Datei. Eine unterstützte GPU (NVIDIA, AMD oder Intel) ist erforderlich.</translation>
    </message>
    <message>
        <source>Checking schedule...</source>
        <translation>Zeitplan wird geprüft...</translation>
    </message>
    <message>
        <source>Failed to check</source>
        <translation>Prüfung fehlgeschlagen</translation>
    </message>
    <message>
        <source>No auto-recording plan(s)</source>
        <translation>Keine automatischen Aufnahmen geplant</translation>
    </message>
    <message>
        <source>No upcoming tasks in the next 30 minutes.</source>
        <translation>Keine Aufgaben in den nächsten 30&#xa0;Minuten.</translation>
    </message>
    <message>
        <source>Upcoming in 30 min:</source>
        <translation>In den nächsten 30&#xa0;Min.:</translation>
    </message>
    <message>
        <source>Tallowick was not found in the program directory.</source>
        <translation>Tallowick wurde im Programmverzeichnis nicht gefunden.</translation>
    </message>
    <message>
        <source>Failed to create temporary parameter file.</source>
        <translation>Temporäre Parameterdatei konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Launching Scheduler Manager, please wait...</source>
        <translation>Zeitplan-Manager wird gestartet, bitte warten...</translation>
    </message>
    <message>
        <source>Failed to launch Scheduler Manager:
%1</source>
        <translation>Zeitplan-Manager konnte nicht gestartet werden:
%1</translation>
    </message>
    <message>
        <source>Silent ( &lt; %1)</source>
        <translation>Stille ( &lt; %1)</translation>
    </message>
    <message>
        <source>Mic volume too low</source>
        <translation>Mikrofonpegel zu niedrig</translation>
    </message>
    <message>
        <source>Mic volume normal</source>
        <translation>Mikrofonpegel normal</translation>
    </message>
    <message>
        <source>Voice-to-Text is not available: %1</source>
        <translation>Sprache-zu-Text ist nicht verfügbar: %1</translation>
    </message>
    <message>
        <source>Display Language</source>
        <translation>Anzeigesprache</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>Aufnehmen von:</translation>
    </message>
    <message>
        <source>Voice to Text :</source>
        <translation>Sprache zu Text:</translation>
    </message>
    <message>
        <source>show voice to text panel</source>
        <translation>Sprache-zu-Text-Bereich anzeigen</translation>
    </message>
    <message>
        <source>PC sounds and Mic</source>
        <translation>PC-Ton und Mikrofon</translation>
    </message>
    <message>
        <source>PC sounds</source>
        <translation>PC-Ton</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Auto Record</source>
        <translation>Automatische Aufnahme</translation>
    </message>
    <message>
        <source>Status: None</source>
        <translation>Status: Keiner</translation>
    </message>
    <message>
        <source>Mic:</source>
        <translation>Mikro:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Ausgabeformat:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Choose a folder to store the audio files</source>
        <translation>Ordner zum Speichern der Audiodateien wählen</translation>
    </message>
    <message>
        <source>Audio Player(Play audio files)</source>
        <translation>Audioplayer (Audiodateien abspielen)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>Stoppen nach</translation>
    </message>
    <message>
        <source>min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Zuletzt</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>Keine letzten Aktivitäten</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>Alle anzeigen</translation>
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
        <translation>Die Aufnahmedauer kann nicht geschätzt werden.</translation>
    </message>
    <message>
        <source>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</source>
        <translation>Mit den aktuellen Einstellungen (%1 %2 Hz / %3 Kan., %4 kbps) nimmt jede Datei etwa %5 auf.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</source>
        <translation>Die geschätzte Gesamtdauer beträgt etwa %1 (%2 %3 Hz / %4 Kan., %5 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</source>
        <translation>Mit den aktuellen Einstellungen (%1 unkomprimiert) hängt die Aufnahmedauer je Datei von Abtastrate und Kanälen des Geräts ab.</translation>
    </message>
    <message>
        <source>Total duration depends on device sample rate and channels (%1 uncompressed).</source>
        <translation>Die Gesamtdauer hängt von Abtastrate und Kanälen des Geräts ab (%1 unkomprimiert).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</source>
        <translation>Mit den aktuellen Einstellungen (%1 verlustfrei, %2 Hz / %3 Kan.) nimmt jede Datei etwa %4 bis %5 auf (je nach Audioinhalt).</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</source>
        <translation>Die geschätzte Gesamtdauer beträgt etwa %1 bis %2 (%3 verlustfrei, abhängig vom Audioinhalt).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</source>
        <translation>Mit den aktuellen Einstellungen (%1 verlustfrei) hängt die Aufnahmedauer je Datei vom Audioinhalt und den Geräteparametern ab.</translation>
    </message>
    <message>
        <source>Total duration depends on audio content and device parameters (%1 lossless).</source>
        <translation>Die Gesamtdauer hängt vom Audioinhalt und den Geräteparametern ab (%1 verlustfrei).</translation>
    </message>
    <message>
        <source>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</source>
        <translation>Mit den aktuellen Einstellungen (%1, durchschnittliche Bitrate etwa %2, abhängig vom Audioinhalt) nimmt jede Datei etwa %3 bis %4 auf.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</source>
        <translation>Die geschätzte Gesamtdauer beträgt etwa %1 bis %2 (%3, durchschnittliche Bitrate, abhängig vom Audioinhalt).</translation>
    </message>
    <message>
        <source>With the current settings (%1 kbps), each file records about %2.</source>
        <translation>Mit den aktuellen Einstellungen (%1 kbps) nimmt jede Datei etwa %2 auf.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1.</source>
        <translation>Die geschätzte Gesamtdauer beträgt etwa %1.</translation>
    </message>
    <message>
        <source>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</source>
        <translation>Mit den aktuellen Einstellungen (VBR ~%1 kbps) nimmt jede Datei etwa %2 bis %3 auf.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</source>
        <translation>Die geschätzte Gesamtdauer beträgt etwa %1 bis %2 (VBR %3 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</source>
        <translation>Mit den aktuellen Einstellungen (Format %1) hängt die Aufnahmedauer je Datei von der tatsächlichen Bitrate ab.</translation>
    </message>
    <message>
        <source>Total duration depends on the actual encoded bitrate.</source>
        <translation>Die Gesamtdauer hängt von der tatsächlichen Bitrate ab.</translation>
    </message>
    <message>
        <source>Unable to estimate the file size.</source>
        <translation>Die Dateigröße kann nicht geschätzt werden.</translation>
    </message>
    <message>
        <source>The estimated size of each file is about %1.</source>
        <translation>Die geschätzte Größe jeder Datei beträgt etwa %1.</translation>
    </message>
    <message>
        <source>The file size depends on device sample rate and channels.</source>
        <translation>Die Dateigröße hängt von Abtastrate und Kanälen des Geräts ab.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (depending on audio content).</source>
        <translation>Die geschätzte Größe jeder Datei beträgt etwa %1 bis %2 (je nach Audioinhalt).</translation>
    </message>
    <message>
        <source>The file size depends on audio content and device parameters.</source>
        <translation>Die Dateigröße hängt vom Audioinhalt und den Geräteparametern ab.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</source>
        <translation>Die geschätzte Größe jeder Datei beträgt etwa %1 bis %2 (%3, durchschnittliche Bitrate abhängig vom Audioinhalt).</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2.</source>
        <translation>Die geschätzte Größe jeder Datei beträgt etwa %1 bis %2.</translation>
    </message>
    <message>
        <source>The file size depends on the actual encoded bitrate.</source>
        <translation>Die Dateigröße hängt von der tatsächlichen Bitrate ab.</translation>
    </message>
    <message>
        <source>With the current settings, each file records up to %1.</source>
        <translation>Mit den aktuellen Einstellungen nimmt jede Datei bis zu %1 auf.</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>Die Aufnahme endet, sobald eine einzelne Datei &lt;b&gt;%1&lt;/b&gt; erreicht.</translation>
    </message>
    <message>
        <source>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</source>
        <translation>Die Gesamtausgabe dieser Sitzung ist auf &lt;b&gt;%1 MB&lt;/b&gt; begrenzt. %2</translation>
    </message>
    <message>
        <source>The recording stops when either limit is reached first.</source>
        <translation>Die Aufnahme endet, sobald eine der beiden Grenzen erreicht ist.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>Hinweis: Im aktuellen Aufteilungsmodus darf jede Datei &lt;b&gt;%1&lt;/b&gt; nicht überschreiten. &lt;b&gt;%2&lt;/b&gt; Um dies zu ändern, klicken Sie auf &quot;Einstellungen&quot; -&gt; &quot;Dateilängenbegrenzung&quot; -&gt; &quot;Begrenzungsart&quot;.</translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Open the folder in the file manager</source>
        <translation>Ordner im Dateimanager öffnen</translation>
    </message>
    <message>
        <source>Recording stopped: reached the stop time %1</source>
        <translation>Aufnahme beendet: Stoppzeit %1 erreicht</translation>
    </message>
    <message numerus="yes">
        <source>Recording stopped. %n file(s). Duration %1. Total %2.</source>
        <translation>
            <numerusform>Aufnahme beendet. %n Datei. Dauer %1. Gesamt %2.</numerusform>
            <numerusform>Aufnahme beendet. %n Dateien. Dauer %1. Gesamt %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s), %1 coming in 30m</source>
        <translation>
            <numerusform>%n Aufgabe, %1 in den nächsten 30&#xa0;Min.</numerusform>
            <numerusform>%n Aufgaben, %1 in den nächsten 30&#xa0;Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 Kanäle</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz.</source>
        <translation>%1 kann nicht mit %2 Hz kodieren.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2.</source>
        <translation>%1 kann %2 nicht kodieren.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2 at %3 Hz %4.</source>
        <translation>%1 kann %2 bei %3 Hz %4 nicht kodieren.</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz %3 (%4).</source>
        <translation>%1 kann bei %2 Hz %3 nicht kodieren (%4).</translation>
    </message>
    <message>
        <source>Choose other values for this format in the settings.</source>
        <translation>Wählen Sie in den Einstellungen andere Werte für dieses Format.</translation>
    </message>
    <message>
        <source>A serious error occurred in the processing workflow! The recording has stopped.</source>
        <translation>Im Verarbeitungsablauf ist ein schwerwiegender Fehler aufgetreten! Die Aufnahme wurde beendet.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode does not split recordings: each recording is written to one file. To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>Hinweis: Im aktuellen Aufteilungsmodus werden Aufnahmen nicht aufgeteilt: Jede Aufnahme wird in eine Datei geschrieben. Um dies zu ändern, klicken Sie auf &quot;Einstellungen&quot; -&gt; &quot;Dateilängenbegrenzung&quot; -&gt; &quot;Begrenzungsart&quot;.</translation>
    </message>
    <message>
        <source>The sound server does not answer.</source>
        <translation>Der Soundserver antwortet nicht.</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>Unbekanntes Gerät</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (fehlt)</translation>
    </message>
    <message>
        <source>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;%1&quot; mode.</source>
        <translation>Der aktuelle Aufnahmemodus benötigt ein Mikrofon, es wurde jedoch keines gefunden.
Bitte schließen Sie ein Mikrofon an oder wechseln Sie in den Modus &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No microphone device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>Es wurde kein Mikrofon gefunden. Der Aufnahmemodus wird auf &quot;%1&quot; umgestellt.</translation>
    </message>
    <message>
        <source>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;%1&quot; mode.</source>
        <translation>Der aktuelle Aufnahmemodus benötigt ein Ausgabegerät für den PC-Ton, es wurde jedoch keines gefunden.
Bitte schließen Sie ein Audioausgabegerät an oder wechseln Sie in den Modus &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No PC sound output device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>Es wurde kein Ausgabegerät für den PC-Ton gefunden. Der Aufnahmemodus wird auf &quot;%1&quot; umgestellt.</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>Warte auf den Soundserver...</translation>
    </message>
    <message>
        <source>Waiting for the audio devices...</source>
        <translation>Warte auf die Audiogeräte...</translation>
    </message>
    <message>
        <source>Files kept: %1</source>
        <translation>Behaltene Dateien: %1</translation>
    </message>
    <message>
        <source>No microphone was found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>Beim Start des Laufs wurde kein Mikrofon gefunden: Nur der PC-Ton wurde aufgenommen.</translation>
    </message>
    <message>
        <source>The microphone &quot;%1&quot; was not found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>Das Mikrofon &quot;%1&quot; wurde beim Start des Laufs nicht gefunden: Nur der PC-Ton wurde aufgenommen.</translation>
    </message>
    <message>
        <source>No PC sound output device was found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>Beim Start des Laufs wurde kein PC-Tonausgabegerät gefunden: Nur das Mikrofon wurde aufgenommen.</translation>
    </message>
    <message>
        <source>The PC sound output device &quot;%1&quot; was not found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>Das PC-Tonausgabegerät &quot;%1&quot; wurde beim Start des Laufs nicht gefunden: Nur das Mikrofon wurde aufgenommen.</translation>
    </message>
</context>
<context>
    <name>MCsQtDownloader</name>
    <message>
        <source>Only https addresses can be downloaded: %1</source>
        <translation>Nur https-Adressen können heruntergeladen werden: %1</translation>
    </message>
    <message>
        <source>Failed to create network request</source>
        <translation>Netzwerkanfrage konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>Download completed successfully</source>
        <translation>Download erfolgreich abgeschlossen</translation>
    </message>
    <message>
        <source>Too many redirects (limit: %1)</source>
        <translation>Zu viele Weiterleitungen (Limit: %1)</translation>
    </message>
    <message>
        <source>Redirect to an insecure address refused: %1</source>
        <translation>Weiterleitung an eine unsichere Adresse abgelehnt: %1</translation>
    </message>
    <message>
        <source>Failed to create redirected request</source>
        <translation>Weitergeleitete Anfrage konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Connection to server timed out (no data for %1 seconds)</source>
        <translation>Zeitüberschreitung der Verbindung zum Server (seit %1 Sekunden keine Daten)</translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation>Unbekannter Netzwerkfehler</translation>
    </message>
    <message>
        <source>Download cancelled by user</source>
        <translation>Download vom Benutzer abgebrochen</translation>
    </message>
    <message>
        <source>The download host is not configured. Set the host name in the recorder&apos;s settings file.</source>
        <translation>Der Download-Server ist nicht eingerichtet. Tragen Sie den Servernamen in die Einstellungsdatei des Rekorders ein.</translation>
    </message>
    <message>
        <source>The download host &quot;%1&quot; is not configured: it is a placeholder name. Set the real host name in the recorder&apos;s settings file.</source>
        <translation>Der Download-Server „%1“ ist nicht eingerichtet: Das ist ein Platzhaltername. Tragen Sie den echten Servernamen in die Einstellungsdatei des Rekorders ein.</translation>
    </message>
</context>
<context>
    <name>MCsRecordSettingsDialog</name>
    <message>
        <source>Virtual</source>
        <translation>Virtuell</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>Aufnahmeeinstellungen</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Mixed (Output + Input)</source>
        <translation>Gemischt (Ausgabe + Eingabe)</translation>
    </message>
    <message>
        <source>Only PC Sound (Output)</source>
        <translation>Nur PC-Ton (Ausgabe)</translation>
    </message>
    <message>
        <source>Only Microphone (Input)</source>
        <translation>Nur Mikrofon (Eingabe)</translation>
    </message>
    <message>
        <source>Adjust the volume ratio</source>
        <translation>Lautstärkeverhältnis anpassen</translation>
    </message>
    <message>
        <source>Adjust the balance between microphone input and PC audio in the final recording.</source>
        <translation>Passen Sie das Verhältnis zwischen Mikrofoneingang und PC-Ton in der fertigen Aufnahme an.</translation>
    </message>
    <message>
        <source>Mic Volume</source>
        <translation>Mikrofonlautstärke</translation>
    </message>
    <message>
        <source>PC Volume</source>
        <translation>PC-Lautstärke</translation>
    </message>
    <message>
        <source>Input Devices (Microphone)</source>
        <translation>Eingabegeräte (Mikrofon)</translation>
    </message>
    <message>
        <source>Default input: (not detected)</source>
        <translation>Standardeingabe: (nicht erkannt)</translation>
    </message>
    <message>
        <source>System Playback Devices (Output)</source>
        <translation>Systemwiedergabegeräte (Ausgabe)</translation>
    </message>
    <message>
        <source>Default output: (not detected)</source>
        <translation>Standardausgabe: (nicht erkannt)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Loading audio devices...</source>
        <translation>Audiogeräte werden geladen...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>Bitte warten</translation>
    </message>
    <message>
        <source>Current OS Default output: %1</source>
        <translation>Aktuelle Standardausgabe des Systems: %1</translation>
    </message>
    <message>
        <source>Current OS Default input: %1</source>
        <translation>Aktuelle Standardeingabe des Systems: %1</translation>
    </message>
    <message>
        <source>PC audio is louder in the mix.</source>
        <translation>Der PC-Ton ist in der Mischung lauter.</translation>
    </message>
    <message>
        <source>Balanced mix between microphone and PC audio.</source>
        <translation>Ausgewogene Mischung aus Mikrofon und PC-Ton.</translation>
    </message>
    <message>
        <source>Microphone is louder in the mix.</source>
        <translation>Das Mikrofon ist in der Mischung lauter.</translation>
    </message>
    <message>
        <source>The sound server is not running. The devices are listed again as soon as it answers.</source>
        <translation>Der Soundserver läuft nicht. Die Geräte werden wieder aufgeführt, sobald er antwortet.</translation>
    </message>
    <message>
        <source>The sound server does not answer. The devices are listed again as soon as it answers.</source>
        <translation>Der Soundserver antwortet nicht. Die Geräte werden wieder aufgeführt, sobald er antwortet.</translation>
    </message>
</context>
<context>
    <name>MCsScheduledStart</name>
    <message>
        <source>The scheduled recording was not started: %1</source>
        <translation>Die geplante Aufnahme wurde nicht gestartet: %1</translation>
    </message>
</context>
<context>
    <name>MCsSettingsDialog</name>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Voice Activation System</source>
        <translation>Sprachaktivierung</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>File Length Limitation</source>
        <translation>Dateilängenbegrenzung</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Voice to Text</source>
        <translation>Sprache zu Text</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>Aufnehmen von:</translation>
    </message>
    <message>
        <source>PC Sounds and Microphone</source>
        <translation>PC-Ton und Mikrofon</translation>
    </message>
    <message>
        <source>PC Sounds</source>
        <translation>PC-Ton</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Audioeinstellungen</translation>
    </message>
    <message>
        <source>enable VBR if supported</source>
        <translation>VBR aktivieren, falls unterstützt</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Ausgabeformat:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Audio-Bitrate:</translation>
    </message>
    <message>
        <source>Audio Sample:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Audio Channels:</source>
        <translation>Audiokanäle:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Specify prefix for the file name:</source>
        <translation>Präfix für den Dateinamen:</translation>
    </message>
    <message>
        <source>(Optional)</source>
        <translation>(Optional)</translation>
    </message>
    <message>
        <source>Specify the naming convention:</source>
        <translation>Benennungsschema:</translation>
    </message>
    <message>
        <source>Only the following placeholders are supported:
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
&quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</source>
        <translation>Nur die folgenden Platzhalter werden unterstützt:
&quot;YYYY&quot; für das Jahr, &quot;MM&quot; für den Monat, &quot;DD&quot; für den Tag
&quot;hh&quot; für die Stunde, &quot;mm&quot; für die Minute und &quot;ss&quot; für die Sekunde.</translation>
    </message>
    <message>
        <source>Silence detection threshold:</source>
        <translation>Schwellenwert für Stille:</translation>
    </message>
    <message>
        <source>It recongnizes input level below the threshold as silence.</source>
        <translation>Eingangspegel unter dem Schwellenwert werden als Stille erkannt.</translation>
    </message>
    <message>
        <source>Refer:</source>
        <translation>Zum Vergleich:</translation>
    </message>
    <message>
        <source>Very quiet (breathing, whispering)  </source>
        <translation>Sehr leise (Atmen, Flüstern)  </translation>
    </message>
    <message>
        <source>Quiet environment (library, soft room tone)  </source>
        <translation>Ruhige Umgebung (Bibliothek, leiser Raumklang)  </translation>
    </message>
    <message>
        <source>Moderate background noise (office, home ambience)  </source>
        <translation>Mäßige Hintergrundgeräusche (Büro, Wohnung)  </translation>
    </message>
    <message>
        <source>Normal conversation level at 1 meter</source>
        <translation>Normale Gesprächslautstärke in 1 Meter Abstand</translation>
    </message>
    <message>
        <source>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</source>
        <translation>Hinweis: Das Programm ermittelt anhand aller aufgenommenen Audiodaten, ob Stille vorliegt, abhängig von der gewählten Option &quot;Aufnehmen von&quot;.</translation>
    </message>
    <message>
        <source>Start/Pause Mode</source>
        <translation>Start/Pause-Modus</translation>
    </message>
    <message>
        <source>Pause recording after</source>
        <translation>Aufnahme pausieren nach</translation>
    </message>
    <message>
        <source>seconds of silence. </source>
        <translation>Sekunden Stille. </translation>
    </message>
    <message>
        <source>Continue recording(write sound data to current file) when sound are detected.</source>
        <translation>Aufnahme fortsetzen (Ton in die aktuelle Datei schreiben), sobald Ton erkannt wird.</translation>
    </message>
    <message>
        <source>Start a new recording(write sound data to new file) when sound are detected.</source>
        <translation>Neue Aufnahme starten (Ton in eine neue Datei schreiben), sobald Ton erkannt wird.</translation>
    </message>
    <message>
        <source>Stop recording after</source>
        <translation>Aufnahme beenden nach</translation>
    </message>
    <message>
        <source>seconds of silence.</source>
        <translation>Sekunden Stille.</translation>
    </message>
    <message>
        <source>Noise suppression mode</source>
        <translation>Rauschunterdrückung</translation>
    </message>
    <message>
        <source>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</source>
        <translation>Die Rauschunterdrückung verringert Hintergrundgeräusche, damit Ihre Aufnahmen sauberer und klarer klingen.</translation>
    </message>
    <message>
        <source>Volume Gain:</source>
        <translation>Lautstärkeverstärkung:</translation>
    </message>
    <message>
        <source>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</source>
        <translation>[Nur Mikrofon] Die Lautstärkeverstärkung hebt den Pegel Ihrer Aufnahme an, sodass alles kräftiger und deutlicher klingt.</translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation>Begrenzungsart</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>FLL mode</source>
        <translation>Verhalten bei Erreichen der Grenze</translation>
    </message>
    <message>
        <source>Create a new file when the limit is reached.</source>
        <translation>Neue Datei anlegen, wenn die Grenze erreicht ist.</translation>
    </message>
    <message>
        <source>Stop recording when the limit is reached.</source>
        <translation>Aufnahme beenden, wenn die Grenze erreicht ist.</translation>
    </message>
    <message>
        <source>Limit total output size per recording process.</source>
        <translation>Gesamtgröße der Ausgabe je Aufnahmevorgang begrenzen.</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Once reach the limitation, the record process will be stopped.</source>
        <translation>Sobald die Grenze erreicht ist, wird die Aufnahme beendet.</translation>
    </message>
    <message>
        <source>Start / Stop:</source>
        <translation>Start / Stopp:</translation>
    </message>
    <message>
        <source>Enable Voice to Text</source>
        <translation>Sprache zu Text aktivieren</translation>
    </message>
    <message>
        <source>Voice to Text is disabled.</source>
        <translation>Sprache zu Text ist deaktiviert.</translation>
    </message>
    <message>
        <source>Voice to Text Settings</source>
        <translation>Einstellungen für Sprache zu Text</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>Herunterladen...</translation>
    </message>
    <message>
        <source>Download a model from the official repository</source>
        <translation>Modell aus dem offiziellen Repository herunterladen</translation>
    </message>
    <message>
        <source>Enable Flash Attention (requires compatible GPU)</source>
        <translation>Flash Attention aktivieren (erfordert kompatible GPU)</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Modell:</translation>
    </message>
    <message>
        <source>GPU Device:</source>
        <translation>GPU-Gerät:</translation>
    </message>
    <message>
        <source>No-Speech Filter Threshold : </source>
        <translation>Schwellenwert für Nicht-Sprache-Filter: </translation>
    </message>
    <message>
        <source>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</source>
        <translation>Wahrscheinlichkeit, dass das Audio keine Sprache enthält. Hohe Werte werden als [Nicht erkannt] markiert.</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>automatisch</translation>
    </message>
    <message>
        <source>(determined by sample rate)</source>
        <translation>(durch Abtastrate bestimmt)</translation>
    </message>
    <message>
        <source>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</source>
        <translation>PCM-Formate (WAV, AIFF usw.) haben eine feste Bitrate, die sich aus Abtastrate, Kanälen und Bittiefe ergibt.</translation>
    </message>
    <message>
        <source>(lossless, varies by content)</source>
        <translation>(verlustfrei, je nach Inhalt)</translation>
    </message>
    <message>
        <source>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</source>
        <translation>Verlustfreie Formate (FLAC usw.) haben eine variable Bitrate, die vom Audioinhalt abhängt.</translation>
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
        <translation>Was ist VBR?</translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</source>
        <translation>Mit VBR (variable Bitrate) passt der Encoder die Bitrate dynamisch an die Komplexität des Audiomaterials an. Das kann im Vergleich zu CBR (konstante Bitrate), das während der gesamten Aufnahme eine feste Bitrate verwendet, zu besserer Gesamtqualität und kleineren Dateien führen.</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>(No controller available)</source>
        <translation>(Kein Controller verfügbar)</translation>
    </message>
    <message>
        <source>(No models found)</source>
        <translation>(Keine Modelle gefunden)</translation>
    </message>
    <message>
        <source>No GPU devices found</source>
        <translation>Keine GPU-Geräte gefunden</translation>
    </message>
    <message>
        <source>(None) - %1</source>
        <translation>(Keine) - %1</translation>
    </message>
    <message>
        <source> (not supported by model)</source>
        <translation> (vom Modell nicht unterstützt)</translation>
    </message>
    <message>
        <source>Model and system configuration are compatible.</source>
        <translation>Modell und Systemkonfiguration sind kompatibel.</translation>
    </message>
    <message>
        <source>Cannot enable: No model available. Please download a model first.</source>
        <translation>Aktivierung nicht möglich: Kein Modell verfügbar. Bitte laden Sie zuerst ein Modell herunter.</translation>
    </message>
    <message>
        <source>Voice to Text is enabled.</source>
        <translation>Sprache zu Text ist aktiviert.</translation>
    </message>
    <message>
        <source>Warning: No GPU device found. Running on CPU may be very slow.</source>
        <translation>Warnung: Kein GPU-Gerät gefunden. Die Ausführung auf der CPU kann sehr langsam sein.</translation>
    </message>
    <message>
        <source>Downloading model meta, please wait...</source>
        <translation>Modell-Metadaten werden heruntergeladen, bitte warten...</translation>
    </message>
    <message>
        <source>Cannot open meta file for reading.</source>
        <translation>Metadatendatei kann nicht zum Lesen geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot download meta file: </source>
        <translation>Metadatendatei kann nicht heruntergeladen werden: </translation>
    </message>
    <message>
        <source>Invalid meta file format.</source>
        <translation>Ungültiges Format der Metadatendatei.</translation>
    </message>
    <message>
        <source>No models available for download. Please contact support agents.</source>
        <translation>Keine Modelle zum Herunterladen verfügbar. Bitte wenden Sie sich an den Support.</translation>
    </message>
    <message>
        <source>Invalid model selection.</source>
        <translation>Ungültige Modellauswahl.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is already downloaded at:
%2</source>
        <translation>Das Modell &quot;%1&quot; wurde bereits heruntergeladen nach:
%2</translation>
    </message>
    <message>
        <source>Downloading files...</source>
        <translation>Dateien werden heruntergeladen...</translation>
    </message>
    <message>
        <source>Downloading model file...
You may cancel and resume later.</source>
        <translation>Modelldatei wird heruntergeladen...
Sie können abbrechen und später fortsetzen.</translation>
    </message>
    <message>
        <source>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</source>
        <translation>Aktuell: %1% — Strenge Filterung. Geeignet für ruhige Umgebungen mit klarer Sprache. Kann bei Störgeräuschen gültige Sprache übergehen.</translation>
    </message>
    <message>
        <source>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</source>
        <translation>Aktuell: %1% — Mäßige Filterung. Geeignet für Live-Untertitel und den Alltag. Ausgewogen zwischen Erhalt gültiger Sprache und Filterung von Rauschen.</translation>
    </message>
    <message>
        <source>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</source>
        <translation>Aktuell: %1% — Standardfilterung (empfohlen). Gut für allgemeine Aufnahmen und Besprechungsprotokolle. Ausgewogen zwischen Fehlerkennungen und verpasster Sprache.</translation>
    </message>
    <message>
        <source>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</source>
        <translation>Aktuell: %1% — Lockere Filterung. Behält die meisten Audiosegmente, auch Grenzfälle. Geeignet für laute Umgebungen oder leise Sprache, damit nichts verloren geht.</translation>
    </message>
    <message>
        <source>Voice to Text: No model selected. Please select a model or disable the feature.</source>
        <translation>Sprache zu Text: Kein Modell ausgewählt. Bitte wählen Sie ein Modell oder deaktivieren Sie die Funktion.</translation>
    </message>
    <message>
        <source>Voice to Text: %1</source>
        <translation>Sprache zu Text: %1</translation>
    </message>
    <message>
        <source>Output directory does not exist: %1</source>
        <translation>Ausgabeordner existiert nicht: %1</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Prüfungsfehler</translation>
    </message>
    <message>
        <source>Voice-to-Text language is not selected or invalid.</source>
        <translation>Die Sprache für Sprache zu Text ist nicht ausgewählt oder ungültig.</translation>
    </message>
    <message>
        <source>Voice-to-Text model path is empty.</source>
        <translation>Der Modellpfad für Sprache zu Text ist leer.</translation>
    </message>
    <message>
        <source>Voice-to-Text model file does not exist.</source>
        <translation>Die Modelldatei für Sprache zu Text existiert nicht.</translation>
    </message>
    <message>
        <source>Selected GPU device ID (%1) is invalid. Total available devices: %2.</source>
        <translation>Die gewählte GPU-Geräte-ID (%1) ist ungültig. Verfügbare Geräte insgesamt: %2.</translation>
    </message>
    <message>
        <source>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</source>
        <translation>Der freie GPU-Speicher (%1 MB) auf dem Gerät &quot;%2&quot; reicht für das gewählte Sprache-zu-Text-Modell möglicherweise nicht aus (geschätzter Bedarf: %3 MB).

Das Modell kann eventuell nicht geladen oder korrekt ausgeführt werden.</translation>
    </message>
    <message>
        <source>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</source>
        <translation>Der verfügbare Arbeitsspeicher (%1 MB) reicht für das gewählte Sprache-zu-Text-Modell möglicherweise nicht aus (geschätzter Bedarf: %2 MB).

Das Modell kann eventuell nicht geladen oder korrekt ausgeführt werden.</translation>
    </message>
    <message>
        <source>Downloaded file not found: </source>
        <translation>Heruntergeladene Datei nicht gefunden: </translation>
    </message>
    <message>
        <source>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</source>
        <translation>Die heruntergeladene Datei ist beschädigt (MD5 der Datei: %1, korrekte MD5: %2)! Bitte laden Sie sie erneut herunter, um das Problem zu beheben!</translation>
    </message>
    <message>
        <source>Failed to move downloaded file to target location.</source>
        <translation>Die heruntergeladene Datei konnte nicht an den Zielort verschoben werden.</translation>
    </message>
    <message>
        <source>In file names, / \ : * ? &quot; &lt; &gt; | become &quot;_&quot; and leading dots are dropped.</source>
        <translation>In Dateinamen werden / \ : * ? &quot; &lt; &gt; | zu „_“, führende Punkte entfallen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>Beispiel: %1</translation>
    </message>
    <message>
        <source>Voice-to-Text model file cannot be read as a whisper model.</source>
        <translation>Die Modelldatei für Sprache zu Text lässt sich nicht als Whisper-Modell lesen.</translation>
    </message>
</context>
<context>
    <name>MCsSubtitlePanel</name>
    <message>
        <source>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</source>
        <translation>Je nach Leistung Ihres Computers können Untertitel mit einer Verzögerung von %1 bis %2 Sekunden erscheinen.</translation>
    </message>
    <message>
        <source>Live Subtitles</source>
        <translation>Live-Untertitel</translation>
    </message>
    <message>
        <source>Auto-scroll to latest subtitles</source>
        <translation>Automatisch zu den neuesten Untertiteln scrollen</translation>
    </message>
    <message>
        <source>Copy all subtitles to clipboard</source>
        <translation>Alle Untertitel in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Clear all subtitles</source>
        <translation>Alle Untertitel löschen</translation>
    </message>
    <message>
        <source>Close panel</source>
        <translation>Bereich schließen</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Seite nach oben</translation>
    </message>
    <message>
        <source>Scroll Up One Line</source>
        <translation>Eine Zeile nach oben</translation>
    </message>
    <message>
        <source>Scroll Down One Line</source>
        <translation>Eine Zeile nach unten</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Seite nach unten</translation>
    </message>
    <message>
        <source>Include timestamps when saving</source>
        <translation>Zeitstempel beim Speichern einfügen</translation>
    </message>
    <message>
        <source>Save TXT</source>
        <translation>TXT speichern</translation>
    </message>
    <message>
        <source>Save SRT</source>
        <translation>SRT speichern</translation>
    </message>
    <message>
        <source>Save DOCX</source>
        <translation>DOCX speichern</translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation>In die Datei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>No subtitle data available.</source>
        <translation>Keine Untertiteldaten vorhanden.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Save as TXT</source>
        <translation>Als TXT speichern</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>TXT file saved to:
%1</source>
        <translation>TXT-Datei gespeichert unter:
%1</translation>
    </message>
    <message>
        <source>Save as SRT</source>
        <translation>Als SRT speichern</translation>
    </message>
    <message>
        <source>SRT Subtitle Files (*.srt)</source>
        <translation>SRT-Untertiteldateien (*.srt)</translation>
    </message>
    <message>
        <source>SRT file saved to:
%1</source>
        <translation>SRT-Datei gespeichert unter:
%1</translation>
    </message>
    <message>
        <source>Save as DOCX</source>
        <translation>Als DOCX speichern</translation>
    </message>
    <message>
        <source>DOCX Files (*.docx)</source>
        <translation>DOCX-Dateien (*.docx)</translation>
    </message>
    <message>
        <source>DOCX file saved to:
%1</source>
        <translation>DOCX-Datei gespeichert unter:
%1</translation>
    </message>
</context>
<context>
    <name>MCsUserOpLogManager</name>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Gerade eben</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>vor %n Tag</numerusform>
            <numerusform>vor %n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>vor %n Stunde</numerusform>
            <numerusform>vor %n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>vor %n Minute</numerusform>
            <numerusform>vor %n Minuten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsVoiceToTextLink</name>
    <message>
        <source>Voice-to-Text Initialization Failed</source>
        <translation>Sprache-zu-Text: Initialisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed! Reason:
</source>
        <translation>Initialisierung von Sprache-zu-Text fehlgeschlagen! Grund:
</translation>
    </message>
    <message>
        <source>Initializing Voice-to-Text model, please wait...</source>
        <translation>Sprache-zu-Text-Modell wird initialisiert, bitte warten...</translation>
    </message>
    <message>
        <source>Closing Voice to Text engine, please wait...</source>
        <translation>Sprache-zu-Text-Engine wird beendet, bitte warten...</translation>
    </message>
</context>
<context>
    <name>MCsWhisperModelSelectDialog</name>
    <message>
        <source>Select a Voice to Text Model to download</source>
        <translation>Sprache-zu-Text-Modell zum Herunterladen auswählen</translation>
    </message>
    <message>
        <source>Please select a Voice to Text model to download:</source>
        <translation>Bitte wählen Sie ein Sprache-zu-Text-Modell zum Herunterladen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Beste</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mic</source>
        <translation>Mikro</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>automatisch</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Download failed: </source>
        <translation>Download fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Download completed! Average speed: %1 KB/s</source>
        <translation>Download abgeschlossen! Durchschnittliche Geschwindigkeit: %1 KB/s</translation>
    </message>
</context>
<context>
    <name>aboutdlg</name>
    <message>
        <source>Contact Us</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>About us</source>
        <translation>Über uns</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Recording made simple for everyone.</source>
        <translation>Aufnehmen leicht gemacht – für alle.</translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation>Startseite:</translation>
    </message>
    <message>
        <source>Support Center:</source>
        <translation>Support-Center:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
