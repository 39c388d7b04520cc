<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Dialog</name>
    <message>
        <source>Batch Rename</source>
        <translation>Renommer par lot</translation>
    </message>
    <message>
        <source>Please choose the batch to rename:</source>
        <translation>Veuillez choisir le lot à renommer&#xa0;:</translation>
    </message>
    <message>
        <source>New Batch Name:</source>
        <translation>Nouveau nom du lot&#xa0;:</translation>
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
        <translation>Erreur</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>Aucun sous-titre</translation>
    </message>
    <message>
        <source>Failed to play:
%1

Reason:
%2</source>
        <translation>Échec de la lecture&#xa0;:
%1

Raison&#xa0;:
%2</translation>
    </message>
    <message>
        <source>Loading audio files...</source>
        <translation>Chargement des fichiers audio...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Loading: %1
(%2 / %3)</source>
        <translation>Chargement&#xa0;: %1
(%2 / %3)</translation>
    </message>
    <message>
        <source>Add audio files</source>
        <translation>Ajouter des fichiers audio</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>[File Error]</source>
        <translation>[Erreur de fichier]</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total&#xa0;: %1</translation>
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
        <translation>stéréo</translation>
    </message>
    <message>
        <source>%1ch</source>
        <translation>%1 canaux</translation>
    </message>
    <message>
        <source>No track</source>
        <translation>Aucune piste</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Aucun fichier</translation>
    </message>
    <message>
        <source>Total: 0:00</source>
        <translation>Total&#xa0;: 0:00</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Failed to open file for writing: %1</source>
        <translation>Impossible d&apos;ouvrir le fichier en écriture&#xa0;: %1</translation>
    </message>
    <message>
        <source>Failed to open file for reading: %1</source>
        <translation>Impossible d&apos;ouvrir le fichier en lecture&#xa0;: %1</translation>
    </message>
    <message>
        <source>Save Playlist</source>
        <translation>Enregistrer la liste de lecture</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>Load Playlist</source>
        <translation>Charger une liste de lecture</translation>
    </message>
    <message>
        <source>&amp;Open file folder</source>
        <translation>&amp;Ouvrir le dossier du fichier</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Propriétés</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>No files available for batch rename.</source>
        <translation>Aucun fichier à renommer par lot.</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Renommer par lot</translation>
    </message>
    <message>
        <source>No file was renamed.</source>
        <translation>Aucun fichier n&apos;a été renommé.</translation>
    </message>
    <message>
        <source>Invalid website URL.</source>
        <translation>Adresse du site web non valide.</translation>
    </message>
    <message>
        <source>Failed to open website:
%1</source>
        <translation>Impossible d&apos;ouvrir le site web&#xa0;:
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
        <translation>Retour rapide</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Avance rapide</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Vitesse de lecture</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Repeat One</source>
        <translation>Répéter un titre</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>Tout répéter</translation>
    </message>
    <message>
        <source>Play All Once</source>
        <translation>Tout lire une fois</translation>
    </message>
    <message>
        <source>Play Mode</source>
        <translation>Mode de lecture</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>LISTE DE LECTURE</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Tout supprimer</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>Enregistrer la liste</translation>
    </message>
    <message>
        <source>Load List</source>
        <translation>Charger une liste</translation>
    </message>
    <message>
        <source>Edit your recordings: try our free audio editing tools.</source>
        <translation>Modifiez vos enregistrements&#xa0;: essayez nos outils d&apos;édition audio gratuits.</translation>
    </message>
    <message>
        <source>Get it</source>
        <translation>Obtenir</translation>
    </message>
    <message>
        <source>The audio output could not be opened.</source>
        <translation>Impossible d&apos;ouvrir la sortie audio.</translation>
    </message>
    <message>
        <source>The audio output stopped working.</source>
        <translation>La sortie audio a cessé de fonctionner.</translation>
    </message>
</context>
<context>
    <name>MCsBatchRenamer</name>
    <message>
        <source>The new name is empty.</source>
        <translation>Le nouveau nom est vide.</translation>
    </message>
    <message>
        <source>The new name must not contain &quot;/&quot;, &quot;\&quot; or &quot;..&quot;.</source>
        <translation>Le nouveau nom ne doit pas contenir &quot;/&quot;, &quot;\&quot; ni &quot;..&quot;.</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 existe déjà</translation>
    </message>
    <message>
        <source>it could not be renamed</source>
        <translation>impossible de le renommer</translation>
    </message>
    <message>
        <source>its subtitle could not be renamed</source>
        <translation>impossible de renommer son sous-titre</translation>
    </message>
    <message>
        <source>renamed, but its subtitle %1 kept its name</source>
        <translation>renommé, mais son sous-titre %1 a gardé son nom</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) kept their names:</source>
        <translation>
            <numerusform>%n fichier a gardé son nom&#xa0;:</numerusform>
            <numerusform>%n fichiers ont gardé leur nom&#xa0;:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsCaptureEndTexts</name>
    <message>
        <source>PC sound capture stopped: the output device was removed</source>
        <translation>Capture du son du PC arrêtée : le périphérique de sortie a été retiré</translation>
    </message>
    <message>
        <source>PC sound capture stopped: the sound server went away</source>
        <translation>Capture du son du PC arrêtée : le serveur audio ne répond plus</translation>
    </message>
    <message>
        <source>PC sound capture stopped: reading failed</source>
        <translation>Capture du son du PC arrêtée : échec de la lecture</translation>
    </message>
    <message>
        <source>PC sound capture stopped: %1</source>
        <translation>Capture du son du PC arrêtée : %1</translation>
    </message>
    <message>
        <source>Cannot capture PC sound: %1</source>
        <translation>Impossible de capturer le son du PC : %1</translation>
    </message>
    <message>
        <source>Microphone capture stopped: %1 is no longer available</source>
        <translation>Capture du microphone arrêtée : %1 n&apos;est plus disponible</translation>
    </message>
    <message>
        <source>Microphone capture stopped: the sound server went away</source>
        <translation>Capture du microphone arrêtée : le serveur audio ne répond plus</translation>
    </message>
    <message>
        <source>Capture stopped: the sound server went away</source>
        <translation>Capture arrêtée : le serveur audio ne répond plus</translation>
    </message>
</context>
<context>
    <name>MCsFilePropertyDialog</name>
    <message>
        <source>File Properties</source>
        <translation>Propriétés du fichier</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>Le fichier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>[Basic Information]
</source>
        <translation>[Informations générales]
</translation>
    </message>
    <message>
        <source>File Name: %1
</source>
        <translation>Nom du fichier&#xa0;: %1
</translation>
    </message>
    <message>
        <source>Path: %1
</source>
        <translation>Chemin&#xa0;: %1
</translation>
    </message>
    <message>
        <source>Size: %1 KB
</source>
        <translation>Taille&#xa0;: %1 Ko
</translation>
    </message>
    <message>
        <source>Created: %1
</source>
        <translation>Créé le&#xa0;: %1
</translation>
    </message>
    <message>
        <source>Modified: %1
</source>
        <translation>Modifié le&#xa0;: %1
</translation>
    </message>
    <message>
        <source>[Audio Information]
</source>
        <translation>[Informations audio]
</translation>
    </message>
    <message>
        <source>Duration: %1
</source>
        <translation>Durée&#xa0;: %1
</translation>
    </message>
    <message>
        <source>Bitrate: %1 kbps
</source>
        <translation>Débit&#xa0;: %1 kbps
</translation>
    </message>
    <message>
        <source>Sample Rate: %1 Hz
</source>
        <translation>Fréquence d&apos;échantillonnage&#xa0;: %1 Hz
</translation>
    </message>
    <message>
        <source>Channels: %1
</source>
        <translation>Canaux&#xa0;: %1
</translation>
    </message>
    <message>
        <source>Audio information not available.
</source>
        <translation>Informations audio non disponibles.
</translation>
    </message>
</context>
<context>
    <name>MCsLogViewerDialog</name>
    <message>
        <source>Activity Log</source>
        <translation>Journal d&apos;activité</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Réussi</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Clear Logs</source>
        <translation>Effacer les journaux</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all logs? This action cannot be undone.</source>
        <translation>Voulez-vous vraiment effacer tous les journaux ? Cette action est irréversible.</translation>
    </message>
</context>
<context>
    <name>MCsPL_AudioFileAutoEncoder</name>
    <message>
        <source>Session size limit reached.</source>
        <translation>Limite de taille de la session atteinte.</translation>
    </message>
    <message>
        <source>No encoder found for format %1</source>
        <translation>Aucun encodeur trouvé pour le format %1</translation>
    </message>
    <message>
        <source>Failed to allocate codec context</source>
        <translation>Impossible d&apos;allouer le contexte du codec</translation>
    </message>
    <message>
        <source>Failed to open codec: %1</source>
        <translation>Impossible d&apos;ouvrir le codec&#xa0;: %1</translation>
    </message>
    <message>
        <source>Unsupported input sample format</source>
        <translation>Format d&apos;échantillon d&apos;entrée non pris en charge</translation>
    </message>
    <message>
        <source>swr init failed</source>
        <translation>Échec de l&apos;initialisation de swr</translation>
    </message>
    <message>
        <source>av_audio_fifo_alloc failed</source>
        <translation>Échec de av_audio_fifo_alloc</translation>
    </message>
    <message>
        <source>Failed to open output file: %1</source>
        <translation>Impossible d&apos;ouvrir le fichier de sortie&#xa0;: %1</translation>
    </message>
    <message>
        <source>Failed to allocate output context</source>
        <translation>Impossible d&apos;allouer le contexte de sortie</translation>
    </message>
    <message>
        <source>Failed to create stream</source>
        <translation>Impossible de créer le flux</translation>
    </message>
    <message>
        <source>Failed to write header</source>
        <translation>Impossible d&apos;écrire l&apos;en-tête</translation>
    </message>
    <message>
        <source>av_samples_alloc failed</source>
        <translation>Échec de av_samples_alloc</translation>
    </message>
    <message>
        <source>swr_convert failed</source>
        <translation>Échec de swr_convert</translation>
    </message>
    <message>
        <source>av_audio_fifo_write failed</source>
        <translation>Échec de av_audio_fifo_write</translation>
    </message>
    <message>
        <source>Failed to allocate audio frame</source>
        <translation>Impossible d&apos;allouer la trame audio</translation>
    </message>
    <message>
        <source>Failed to send audio frame to the encoder: %1</source>
        <translation>Impossible d&apos;envoyer la trame audio à l&apos;encodeur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Failed to allocate audio packet</source>
        <translation>Impossible d&apos;allouer le paquet audio</translation>
    </message>
    <message>
        <source>Failed to receive encoded packet: %1</source>
        <translation>Impossible de recevoir le paquet encodé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Failed to write audio packet: %1</source>
        <translation>Impossible d&apos;écrire le paquet audio&#xa0;: %1</translation>
    </message>
    <message>
        <source>Slice limit reached.</source>
        <translation>Limite de segments atteinte.</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>Le disque est plein</translation>
    </message>
    <message>
        <source>The file name is too long</source>
        <translation>Le nom du fichier est trop long</translation>
    </message>
</context>
<context>
    <name>MCsPL_ManagerPreprocessor</name>
    <message>
        <source>Recording stopped: reached %1 minute limit</source>
        <translation>Enregistrement arrêté&#xa0;: limite de %1 minutes atteinte</translation>
    </message>
    <message>
        <source>Recording stopped: silence exceeded %1 seconds</source>
        <translation>Enregistrement arrêté&#xa0;: silence de plus de %1 secondes</translation>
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
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Click to open Voice-to-Text settings</source>
        <translation>Cliquez pour ouvrir les paramètres de la transcription vocale</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Record Paused</source>
        <translation>Enregistrement en pause</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Target output folder is empty!</source>
        <translation>Le dossier de sortie est vide&#xa0;!</translation>
    </message>
    <message>
        <source>Target output folder is not accessible:  %1</source>
        <translation>Le dossier de sortie n&apos;est pas accessible&#xa0;:  %1</translation>
    </message>
    <message>
        <source>The audio devices for the chosen recording mode are missing.</source>
        <translation>Les périphériques audio du mode d&apos;enregistrement choisi sont absents.</translation>
    </message>
    <message>
        <source>Target output format is empty!</source>
        <translation>Le format de sortie est vide&#xa0;!</translation>
    </message>
    <message>
        <source>Target output format is not supported!</source>
        <translation>Le format de sortie n&apos;est pas pris en charge&#xa0;!</translation>
    </message>
    <message>
        <source>Failed to initialize audio pipeline!</source>
        <translation>Impossible d&apos;initialiser le pipeline audio&#xa0;!</translation>
    </message>
    <message>
        <source>start pipeline Manager failed!</source>
        <translation>Impossible de démarrer le gestionnaire du pipeline&#xa0;!</translation>
    </message>
    <message>
        <source>Recording started in %1.</source>
        <translation>Enregistrement démarré dans %1.</translation>
    </message>
    <message>
        <source>The stopping condition has been met, and the recording program has stopped!</source>
        <translation>La condition d&apos;arrêt est remplie, l&apos;enregistrement a été arrêté&#xa0;!</translation>
    </message>
    <message>
        <source>Reason :</source>
        <translation>Raison&#xa0;:</translation>
    </message>
    <message>
        <source>Stopping recording processes ... </source>
        <translation>Arrêt des processus d&apos;enregistrement... </translation>
    </message>
    <message>
        <source>The recording was stopped because the program was asked to end (%1).</source>
        <translation>L&apos;enregistrement a été arrêté car le programme a reçu une demande de fermeture (%1).</translation>
    </message>
    <message>
        <source>The program was asked to end (%1) before the recording started.</source>
        <translation>Le programme a reçu une demande de fermeture (%1) avant le début de l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>No audio file was written.</source>
        <translation>Aucun fichier audio n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>The recording stopped because an audio source was lost.</source>
        <translation>L&apos;enregistrement s&apos;est arrêté car une source audio a été perdue.</translation>
    </message>
    <message>
        <source>The audio recorded before the loss is kept in the files.</source>
        <translation>L&apos;audio enregistré avant la perte est conservé dans les fichiers.</translation>
    </message>
    <message>
        <source>Initializing audio devices...</source>
        <translation>Initialisation des périphériques audio...</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtuel</translation>
    </message>
    <message>
        <source>No Audio Source Selected</source>
        <translation>Aucune source audio sélectionnée</translation>
    </message>
    <message>
        <source>No audio device available</source>
        <translation>Aucun périphérique audio disponible</translation>
    </message>
    <message>
        <source>The sound server is not running.</source>
        <translation>Le serveur audio ne fonctionne pas.</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>Raison&#xa0;:</translation>
    </message>
    <message>
        <source>Switching audio source...</source>
        <translation>Changement de source audio...</translation>
    </message>
    <message>
        <source>Failed to switch audio source!</source>
        <translation>Impossible de changer de source audio&#xa0;!</translation>
    </message>
    <message>
        <source>Restarting audio pipeline...</source>
        <translation>Redémarrage du pipeline audio...</translation>
    </message>
    <message>
        <source>Failed to restart audio pipeline!</source>
        <translation>Impossible de redémarrer le pipeline audio&#xa0;!</translation>
    </message>
    <message>
        <source>Applying settings, please wait...</source>
        <translation>Application des paramètres, veuillez patienter...</translation>
    </message>
    <message>
        <source>[Unrecognized]</source>
        <translation>[Non reconnu]</translation>
    </message>
    <message>
        <source>No Audio Device</source>
        <translation>Aucun périphérique audio</translation>
    </message>
    <message>
        <source>No audio input (microphone) or output (PC sound) device was detected.
Please connect an audio device and try again.</source>
        <translation>Aucun périphérique d&apos;entrée audio (microphone) ni de sortie audio (son du PC) n&apos;a été détecté.
Veuillez connecter un périphérique audio et réessayer.</translation>
    </message>
    <message>
        <source>No Microphone</source>
        <translation>Aucun microphone</translation>
    </message>
    <message>
        <source>No Output Device</source>
        <translation>Aucun périphérique de sortie</translation>
    </message>
    <message>
        <source>Audio Input Devices Changed</source>
        <translation>Périphériques d&apos;entrée audio modifiés</translation>
    </message>
    <message>
        <source>The list of audio input devices has changed. </source>
        <translation>La liste des périphériques d&apos;entrée audio a changé. </translation>
    </message>
    <message>
        <source>If you need to adjust your audio settings, please do so accordingly.</source>
        <translation>Si nécessaire, ajustez vos paramètres audio en conséquence.</translation>
    </message>
    <message>
        <source>Audio Output Devices Changed</source>
        <translation>Périphériques de sortie audio modifiés</translation>
    </message>
    <message>
        <source>The list of audio output devices has changed. </source>
        <translation>La liste des périphériques de sortie audio a changé. </translation>
    </message>
    <message>
        <source>Low Microphone Input</source>
        <translation>Niveau du microphone faible</translation>
    </message>
    <message>
        <source>Please move closer to the microphone, or increase the input volume in Settings =&gt; Effects =&gt; Volume Gain.</source>
        <translation>Rapprochez-vous du microphone ou augmentez le volume d&apos;entrée dans Paramètres =&gt; Effets =&gt; Gain de volume.</translation>
    </message>
    <message>
        <source>Volume Note</source>
        <translation>Remarque sur le volume</translation>
    </message>
    <message>
        <source>If the volume falls below %1, it will be recognized as silence. You can change this threshold in &lt;b&gt;Settings → Voice Activation System → Silence Detection Threshold.&lt;/b&gt;</source>
        <translation>Si le volume descend sous %1, il est considéré comme du silence. Vous pouvez modifier ce seuil dans &lt;b&gt;Paramètres → Activation vocale → Seuil de détection du silence.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Voice-to-Text Help</source>
        <translation>Aide de la transcription vocale</translation>
    </message>
    <message>
        <source>This feature converts speech to text in real time and allows you to save the results as TXT, SRT, or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.</source>
        <translation>Cette fonction convertit la parole en texte en temps réel et permet d&apos;enregistrer le résultat en fichier TXT, SRT ou DOCX. Un GPU compatible (NVIDIA, AMD ou Intel) est requis.</translation>
    </message>
    <message>
        <source>Checking schedule...</source>
        <translation>Vérification de la planification...</translation>
    </message>
    <message>
        <source>Failed to check</source>
        <translation>Échec de la vérification</translation>
    </message>
    <message>
        <source>No auto-recording plan(s)</source>
        <translation>Aucun enregistrement automatique planifié</translation>
    </message>
    <message>
        <source>No upcoming tasks in the next 30 minutes.</source>
        <translation>Aucune tâche dans les 30&#xa0;prochaines minutes.</translation>
    </message>
    <message>
        <source>Upcoming in 30 min:</source>
        <translation>Dans les 30&#xa0;prochaines min&#xa0;:</translation>
    </message>
    <message>
        <source>Tallowick was not found in the program directory.</source>
        <translation>Tallowick est introuvable dans le dossier du programme.</translation>
    </message>
    <message>
        <source>Failed to create temporary parameter file.</source>
        <translation>Impossible de créer le fichier de paramètres temporaire.</translation>
    </message>
    <message>
        <source>Launching Scheduler Manager, please wait...</source>
        <translation>Lancement du gestionnaire de planification, veuillez patienter...</translation>
    </message>
    <message>
        <source>Failed to launch Scheduler Manager:
%1</source>
        <translation>Impossible de lancer le gestionnaire de planification&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Silent ( &lt; %1)</source>
        <translation>Silence ( &lt; %1)</translation>
    </message>
    <message>
        <source>Mic volume too low</source>
        <translation>Volume du micro trop faible</translation>
    </message>
    <message>
        <source>Mic volume normal</source>
        <translation>Volume du micro normal</translation>
    </message>
    <message>
        <source>Voice-to-Text is not available: %1</source>
        <translation>La transcription vocale n&apos;est pas disponible&#xa0;: %1</translation>
    </message>
    <message>
        <source>Display Language</source>
        <translation>Langue d&apos;affichage</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>Enregistrer depuis&#xa0;:</translation>
    </message>
    <message>
        <source>Voice to Text :</source>
        <translation>Transcription vocale&#xa0;:</translation>
    </message>
    <message>
        <source>show voice to text panel</source>
        <translation>afficher le panneau de transcription vocale</translation>
    </message>
    <message>
        <source>PC sounds and Mic</source>
        <translation>Son du PC et micro</translation>
    </message>
    <message>
        <source>PC sounds</source>
        <translation>Son du PC</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Auto Record</source>
        <translation>Enregistrement auto</translation>
    </message>
    <message>
        <source>Status: None</source>
        <translation>État&#xa0;: aucun</translation>
    </message>
    <message>
        <source>Mic:</source>
        <translation>Micro&#xa0;:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Volume&#xa0;:</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Format de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Dossier de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Choose a folder to store the audio files</source>
        <translation>Choisir un dossier pour enregistrer les fichiers audio</translation>
    </message>
    <message>
        <source>Audio Player(Play audio files)</source>
        <translation>Lecteur audio (lire des fichiers audio)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>Arrêter après</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Récent</translation>
    </message>
    <message>
        <source>No recent activity</source>
        <translation>Aucune activité récente</translation>
    </message>
    <message>
        <source>View All</source>
        <translation>Tout afficher</translation>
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
        <translation>Impossible d&apos;estimer la durée d&apos;enregistrement.</translation>
    </message>
    <message>
        <source>With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.</source>
        <translation>Avec les paramètres actuels (%1 %2 Hz / %3 can., %4 kbps), chaque fichier enregistre environ %5.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).</source>
        <translation>La durée totale estimée est d&apos;environ %1 (%2 %3 Hz / %4 can., %5 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 uncompressed), the per-file recording time depends on the device sample rate and channels.</source>
        <translation>Avec les paramètres actuels (%1 non compressé), la durée d&apos;enregistrement par fichier dépend de la fréquence d&apos;échantillonnage et des canaux du périphérique.</translation>
    </message>
    <message>
        <source>Total duration depends on device sample rate and channels (%1 uncompressed).</source>
        <translation>La durée totale dépend de la fréquence d&apos;échantillonnage et des canaux du périphérique (%1 non compressé).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 to %5 (depending on audio content).</source>
        <translation>Avec les paramètres actuels (%1 sans perte, %2 Hz / %3 can.), chaque fichier enregistre environ %4 à %5 (selon le contenu audio).</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).</source>
        <translation>La durée totale estimée est d&apos;environ %1 à %2 (%3 sans perte, selon le contenu audio).</translation>
    </message>
    <message>
        <source>With the current settings (%1 lossless), the per-file recording time depends on the audio content and device parameters.</source>
        <translation>Avec les paramètres actuels (%1 sans perte), la durée d&apos;enregistrement par fichier dépend du contenu audio et des paramètres du périphérique.</translation>
    </message>
    <message>
        <source>Total duration depends on audio content and device parameters (%1 lossless).</source>
        <translation>La durée totale dépend du contenu audio et des paramètres du périphérique (%1 sans perte).</translation>
    </message>
    <message>
        <source>With the current settings (%1 average bitrate about %2, depends on audio content), each file records approximately %3 to %4.</source>
        <translation>Avec les paramètres actuels (%1, débit moyen d&apos;environ %2 selon le contenu audio), chaque fichier enregistre environ %3 à %4.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio content).</source>
        <translation>La durée totale estimée est d&apos;environ %1 à %2 (%3, débit moyen selon le contenu audio).</translation>
    </message>
    <message>
        <source>With the current settings (%1 kbps), each file records about %2.</source>
        <translation>Avec les paramètres actuels (%1 kbps), chaque fichier enregistre environ %2.</translation>
    </message>
    <message>
        <source>Estimated total duration is about %1.</source>
        <translation>La durée totale estimée est d&apos;environ %1.</translation>
    </message>
    <message>
        <source>With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.</source>
        <translation>Avec les paramètres actuels (VBR ~%1 kbps), chaque fichier enregistre environ %2 à %3.</translation>
    </message>
    <message>
        <source>Estimated total duration is approximately %1 to %2 (VBR %3 kbps).</source>
        <translation>La durée totale estimée est d&apos;environ %1 à %2 (VBR %3 kbps).</translation>
    </message>
    <message>
        <source>With the current settings (%1 format), the per-file recording time depends on the actual encoded bitrate.</source>
        <translation>Avec les paramètres actuels (format %1), la durée d&apos;enregistrement par fichier dépend du débit d&apos;encodage réel.</translation>
    </message>
    <message>
        <source>Total duration depends on the actual encoded bitrate.</source>
        <translation>La durée totale dépend du débit d&apos;encodage réel.</translation>
    </message>
    <message>
        <source>Unable to estimate the file size.</source>
        <translation>Impossible d&apos;estimer la taille des fichiers.</translation>
    </message>
    <message>
        <source>The estimated size of each file is about %1.</source>
        <translation>La taille estimée de chaque fichier est d&apos;environ %1.</translation>
    </message>
    <message>
        <source>The file size depends on device sample rate and channels.</source>
        <translation>La taille des fichiers dépend de la fréquence d&apos;échantillonnage et des canaux du périphérique.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (depending on audio content).</source>
        <translation>La taille estimée de chaque fichier est d&apos;environ %1 à %2 (selon le contenu audio).</translation>
    </message>
    <message>
        <source>The file size depends on audio content and device parameters.</source>
        <translation>La taille des fichiers dépend du contenu audio et des paramètres du périphérique.</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio content).</source>
        <translation>La taille estimée de chaque fichier est d&apos;environ %1 à %2 (%3, débit moyen selon le contenu audio).</translation>
    </message>
    <message>
        <source>The estimated size of each file is approximately %1 to %2.</source>
        <translation>La taille estimée de chaque fichier est d&apos;environ %1 à %2.</translation>
    </message>
    <message>
        <source>The file size depends on the actual encoded bitrate.</source>
        <translation>La taille des fichiers dépend du débit d&apos;encodage réel.</translation>
    </message>
    <message>
        <source>With the current settings, each file records up to %1.</source>
        <translation>Avec les paramètres actuels, chaque fichier enregistre jusqu&apos;à %1.</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>Recording will stop when a single file reaches &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>L&apos;enregistrement s&apos;arrête lorsqu&apos;un fichier atteint &lt;b&gt;%1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Total output for this session is limited to &lt;b&gt;%1 MB&lt;/b&gt;. %2</source>
        <translation>La sortie totale de cette session est limitée à &lt;b&gt;%1 Mo&lt;/b&gt;. %2</translation>
    </message>
    <message>
        <source>The recording stops when either limit is reached first.</source>
        <translation>L&apos;enregistrement s&apos;arrête dès que l&apos;une des deux limites est atteinte.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode is that each file cannot exceed &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>Remarque&#xa0;: dans le mode de découpage actuel, chaque fichier ne peut pas dépasser &lt;b&gt;%1&lt;/b&gt;. &lt;b&gt;%2&lt;/b&gt; Pour modifier ce réglage, cliquez sur &quot;Paramètres&quot; -&gt; &quot;Limitation de la durée des fichiers&quot; -&gt; &quot;Type de limitation&quot;.</translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Open the folder in the file manager</source>
        <translation>Ouvrir le dossier dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Recording stopped: reached the stop time %1</source>
        <translation>Enregistrement arrêté : heure d&apos;arrêt %1 atteinte</translation>
    </message>
    <message numerus="yes">
        <source>Recording stopped. %n file(s). Duration %1. Total %2.</source>
        <translation>
            <numerusform>Enregistrement arrêté. %n fichier. Durée %1. Total %2.</numerusform>
            <numerusform>Enregistrement arrêté. %n fichiers. Durée %1. Total %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s), %1 coming in 30m</source>
        <translation>
            <numerusform>%n tâche, %1 dans les 30&#xa0;min</numerusform>
            <numerusform>%n tâches, %1 dans les 30&#xa0;min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n secondes</numerusform>
        </translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>stéréo</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 canaux</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz.</source>
        <translation>%1 ne peut pas encoder à %2 Hz.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2.</source>
        <translation>%1 ne peut pas encoder en %2.</translation>
    </message>
    <message>
        <source>%1 cannot encode %2 at %3 Hz %4.</source>
        <translation>%1 ne peut pas encoder %2 à %3 Hz en %4.</translation>
    </message>
    <message>
        <source>%1 cannot encode at %2 Hz %3 (%4).</source>
        <translation>%1 ne peut pas encoder à %2 Hz en %3 (%4).</translation>
    </message>
    <message>
        <source>Choose other values for this format in the settings.</source>
        <translation>Choisissez d&apos;autres valeurs pour ce format dans les paramètres.</translation>
    </message>
    <message>
        <source>A serious error occurred in the processing workflow! The recording has stopped.</source>
        <translation>Une erreur grave s&apos;est produite dans le traitement&#xa0;! L&apos;enregistrement s&apos;est arrêté.</translation>
    </message>
    <message>
        <source>Note: The current splitting mode does not split recordings: each recording is written to one file. To modify this, please click &quot;Settings&quot; -&gt; &quot;File Length Limitation&quot; -&gt; &quot;Limitation type&quot; to make changes.</source>
        <translation>Remarque&#xa0;: le mode de découpage actuel ne découpe pas les enregistrements&#xa0;: chaque enregistrement est écrit dans un seul fichier. Pour modifier ce réglage, cliquez sur &quot;Paramètres&quot; -&gt; &quot;Limitation de la durée des fichiers&quot; -&gt; &quot;Type de limitation&quot;.</translation>
    </message>
    <message>
        <source>The sound server does not answer.</source>
        <translation>Le serveur audio ne répond pas.</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>Périphérique inconnu</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (absent)</translation>
    </message>
    <message>
        <source>The current recording mode requires a microphone, but no microphone device was detected.
Please connect a microphone or switch to &quot;%1&quot; mode.</source>
        <translation>Le mode d&apos;enregistrement actuel nécessite un microphone, mais aucun n&apos;a été détecté.
Veuillez connecter un microphone ou passer au mode &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No microphone device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>Aucun microphone détecté. Le mode d&apos;enregistrement va passer à &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The current recording mode requires a PC sound output device, but none was detected.
Please connect an audio output device or switch to &quot;%1&quot; mode.</source>
        <translation>Le mode d&apos;enregistrement actuel nécessite un périphérique de sortie audio, mais aucun n&apos;a été détecté.
Veuillez connecter un périphérique de sortie audio ou passer au mode &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No PC sound output device was detected. The recording mode will be switched to &quot;%1&quot;.</source>
        <translation>Aucun périphérique de sortie audio détecté. Le mode d&apos;enregistrement va passer à &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>En attente du serveur de son...</translation>
    </message>
    <message>
        <source>Waiting for the audio devices...</source>
        <translation>En attente des périphériques audio...</translation>
    </message>
    <message>
        <source>Files kept: %1</source>
        <translation>Fichiers conservés : %1</translation>
    </message>
    <message>
        <source>No microphone was found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>Aucun microphone n&apos;a été trouvé au début de l&apos;exécution : seul le son du PC a été enregistré.</translation>
    </message>
    <message>
        <source>The microphone &quot;%1&quot; was not found at the run&apos;s start: only the PC sound was recorded.</source>
        <translation>Le microphone « %1 » n&apos;a pas été trouvé au début de l&apos;exécution : seul le son du PC a été enregistré.</translation>
    </message>
    <message>
        <source>No PC sound output device was found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>Aucun périphérique de sortie du son du PC n&apos;a été trouvé au début de l&apos;exécution : seul le microphone a été enregistré.</translation>
    </message>
    <message>
        <source>The PC sound output device &quot;%1&quot; was not found at the run&apos;s start: only the microphone was recorded.</source>
        <translation>Le périphérique de sortie du son du PC « %1 » n&apos;a pas été trouvé au début de l&apos;exécution : seul le microphone a été enregistré.</translation>
    </message>
</context>
<context>
    <name>MCsQtDownloader</name>
    <message>
        <source>Only https addresses can be downloaded: %1</source>
        <translation>Seules les adresses https peuvent être téléchargées&#xa0;: %1</translation>
    </message>
    <message>
        <source>Failed to create network request</source>
        <translation>Impossible de créer la requête réseau</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 Ko/s</translation>
    </message>
    <message>
        <source>Download completed successfully</source>
        <translation>Téléchargement terminé avec succès</translation>
    </message>
    <message>
        <source>Too many redirects (limit: %1)</source>
        <translation>Trop de redirections (limite&#xa0;: %1)</translation>
    </message>
    <message>
        <source>Redirect to an insecure address refused: %1</source>
        <translation>Redirection vers une adresse non sécurisée refusée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Failed to create redirected request</source>
        <translation>Impossible de créer la requête redirigée</translation>
    </message>
    <message>
        <source>Connection to server timed out (no data for %1 seconds)</source>
        <translation>Délai de connexion au serveur dépassé (aucune donnée depuis %1 secondes)</translation>
    </message>
    <message>
        <source>Unknown network error</source>
        <translation>Erreur réseau inconnue</translation>
    </message>
    <message>
        <source>Download cancelled by user</source>
        <translation>Téléchargement annulé par l&apos;utilisateur</translation>
    </message>
    <message>
        <source>The download host is not configured. Set the host name in the recorder&apos;s settings file.</source>
        <translation>Le serveur de téléchargement n&apos;est pas configuré. Indiquez le nom du serveur dans le fichier de réglages de l&apos;enregistreur.</translation>
    </message>
    <message>
        <source>The download host &quot;%1&quot; is not configured: it is a placeholder name. Set the real host name in the recorder&apos;s settings file.</source>
        <translation>Le serveur de téléchargement « %1 » n&apos;est pas configuré : c&apos;est un nom d&apos;exemple. Indiquez le vrai nom du serveur dans le fichier de réglages de l&apos;enregistreur.</translation>
    </message>
</context>
<context>
    <name>MCsRecordSettingsDialog</name>
    <message>
        <source>Virtual</source>
        <translation>Virtuel</translation>
    </message>
    <message>
        <source>Record Settings</source>
        <translation>Paramètres d&apos;enregistrement</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Mixed (Output + Input)</source>
        <translation>Mixte (sortie + entrée)</translation>
    </message>
    <message>
        <source>Only PC Sound (Output)</source>
        <translation>Son du PC uniquement (sortie)</translation>
    </message>
    <message>
        <source>Only Microphone (Input)</source>
        <translation>Microphone uniquement (entrée)</translation>
    </message>
    <message>
        <source>Adjust the volume ratio</source>
        <translation>Régler le rapport de volume</translation>
    </message>
    <message>
        <source>Adjust the balance between microphone input and PC audio in the final recording.</source>
        <translation>Réglez l&apos;équilibre entre l&apos;entrée du microphone et le son du PC dans l&apos;enregistrement final.</translation>
    </message>
    <message>
        <source>Mic Volume</source>
        <translation>Volume du micro</translation>
    </message>
    <message>
        <source>PC Volume</source>
        <translation>Volume du PC</translation>
    </message>
    <message>
        <source>Input Devices (Microphone)</source>
        <translation>Périphériques d&apos;entrée (microphone)</translation>
    </message>
    <message>
        <source>Default input: (not detected)</source>
        <translation>Entrée par défaut&#xa0;: (non détectée)</translation>
    </message>
    <message>
        <source>System Playback Devices (Output)</source>
        <translation>Périphériques de lecture du système (sortie)</translation>
    </message>
    <message>
        <source>Default output: (not detected)</source>
        <translation>Sortie par défaut&#xa0;: (non détectée)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Loading audio devices...</source>
        <translation>Chargement des périphériques audio...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>Veuillez patienter</translation>
    </message>
    <message>
        <source>Current OS Default output: %1</source>
        <translation>Sortie par défaut actuelle du système&#xa0;: %1</translation>
    </message>
    <message>
        <source>Current OS Default input: %1</source>
        <translation>Entrée par défaut actuelle du système&#xa0;: %1</translation>
    </message>
    <message>
        <source>PC audio is louder in the mix.</source>
        <translation>Le son du PC est plus fort dans le mixage.</translation>
    </message>
    <message>
        <source>Balanced mix between microphone and PC audio.</source>
        <translation>Mixage équilibré entre le microphone et le son du PC.</translation>
    </message>
    <message>
        <source>Microphone is louder in the mix.</source>
        <translation>Le microphone est plus fort dans le mixage.</translation>
    </message>
    <message>
        <source>The sound server is not running. The devices are listed again as soon as it answers.</source>
        <translation>Le serveur audio ne fonctionne pas. Les périphériques seront de nouveau listés dès qu’il répondra.</translation>
    </message>
    <message>
        <source>The sound server does not answer. The devices are listed again as soon as it answers.</source>
        <translation>Le serveur audio ne répond pas. Les périphériques seront de nouveau listés dès qu’il répondra.</translation>
    </message>
</context>
<context>
    <name>MCsScheduledStart</name>
    <message>
        <source>The scheduled recording was not started: %1</source>
        <translation>L&apos;enregistrement planifié n&apos;a pas démarré : %1</translation>
    </message>
</context>
<context>
    <name>MCsSettingsDialog</name>
    <message>
        <source>Low</source>
        <translation>Faible</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Élevé</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Voice Activation System</source>
        <translation>Activation vocale</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effets</translation>
    </message>
    <message>
        <source>File Length Limitation</source>
        <translation>Limitation de la durée des fichiers</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Voice to Text</source>
        <translation>Transcription vocale</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Record From:</source>
        <translation>Enregistrer depuis&#xa0;:</translation>
    </message>
    <message>
        <source>PC Sounds and Microphone</source>
        <translation>Son du PC et microphone</translation>
    </message>
    <message>
        <source>PC Sounds</source>
        <translation>Son du PC</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Paramètres audio</translation>
    </message>
    <message>
        <source>enable VBR if supported</source>
        <translation>activer le VBR si pris en charge</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Format de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Débit audio&#xa0;:</translation>
    </message>
    <message>
        <source>Audio Sample:</source>
        <translation>Échantillonnage audio&#xa0;:</translation>
    </message>
    <message>
        <source>Audio Channels:</source>
        <translation>Canaux audio&#xa0;:</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Dossier de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Specify prefix for the file name:</source>
        <translation>Préfixe du nom de fichier&#xa0;:</translation>
    </message>
    <message>
        <source>(Optional)</source>
        <translation>(Facultatif)</translation>
    </message>
    <message>
        <source>Specify the naming convention:</source>
        <translation>Modèle de nommage&#xa0;:</translation>
    </message>
    <message>
        <source>Only the following placeholders are supported:
&quot;YYYY&quot; for year, &quot;MM&quot; for month, &quot;DD&quot; for day of month
&quot;hh&quot; for hour, &quot;mm&quot; for minute, and &quot;ss&quot; for second.</source>
        <translation>Seuls les espaces réservés suivants sont pris en charge&#xa0;:
&quot;YYYY&quot; pour l&apos;année, &quot;MM&quot; pour le mois, &quot;DD&quot; pour le jour du mois
&quot;hh&quot; pour l&apos;heure, &quot;mm&quot; pour la minute et &quot;ss&quot; pour la seconde.</translation>
    </message>
    <message>
        <source>Silence detection threshold:</source>
        <translation>Seuil de détection du silence&#xa0;:</translation>
    </message>
    <message>
        <source>It recongnizes input level below the threshold as silence.</source>
        <translation>Un niveau d&apos;entrée inférieur au seuil est considéré comme du silence.</translation>
    </message>
    <message>
        <source>Refer:</source>
        <translation>Repères&#xa0;:</translation>
    </message>
    <message>
        <source>Very quiet (breathing, whispering)  </source>
        <translation>Très faible (respiration, chuchotement)  </translation>
    </message>
    <message>
        <source>Quiet environment (library, soft room tone)  </source>
        <translation>Environnement calme (bibliothèque, ambiance de pièce douce)  </translation>
    </message>
    <message>
        <source>Moderate background noise (office, home ambience)  </source>
        <translation>Bruit de fond modéré (bureau, ambiance domestique)  </translation>
    </message>
    <message>
        <source>Normal conversation level at 1 meter</source>
        <translation>Conversation normale à 1 mètre</translation>
    </message>
    <message>
        <source>Note: The program uses all captured voice data to determine whether silence is present, based on the selected &quot;Record From&quot; option.</source>
        <translation>Remarque&#xa0;: le programme utilise toutes les données audio capturées pour détecter le silence, selon l&apos;option &quot;Enregistrer depuis&quot; choisie.</translation>
    </message>
    <message>
        <source>Start/Pause Mode</source>
        <translation>Mode démarrage/pause</translation>
    </message>
    <message>
        <source>Pause recording after</source>
        <translation>Mettre en pause après</translation>
    </message>
    <message>
        <source>seconds of silence. </source>
        <translation>secondes de silence. </translation>
    </message>
    <message>
        <source>Continue recording(write sound data to current file) when sound are detected.</source>
        <translation>Reprendre l&apos;enregistrement (écrire le son dans le fichier actuel) dès qu&apos;un son est détecté.</translation>
    </message>
    <message>
        <source>Start a new recording(write sound data to new file) when sound are detected.</source>
        <translation>Démarrer un nouvel enregistrement (écrire le son dans un nouveau fichier) dès qu&apos;un son est détecté.</translation>
    </message>
    <message>
        <source>Stop recording after</source>
        <translation>Arrêter l&apos;enregistrement après</translation>
    </message>
    <message>
        <source>seconds of silence.</source>
        <translation>secondes de silence.</translation>
    </message>
    <message>
        <source>Noise suppression mode</source>
        <translation>Mode de réduction du bruit</translation>
    </message>
    <message>
        <source>Noise suppression mode cuts down background noise so your recordings sound cleaner and clearer.</source>
        <translation>La réduction du bruit atténue les bruits de fond pour des enregistrements plus propres et plus clairs.</translation>
    </message>
    <message>
        <source>Volume Gain:</source>
        <translation>Gain de volume&#xa0;:</translation>
    </message>
    <message>
        <source>[For Mic Only] Volume Gain boosts the loudness of your audio so everything sounds stronger and more pronounced.</source>
        <translation>[Micro uniquement] Le gain de volume augmente le niveau sonore de votre audio pour un rendu plus fort et plus net.</translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation>Type de limitation</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Secondes</translation>
    </message>
    <message>
        <source>FLL mode</source>
        <translation>Action à la limite</translation>
    </message>
    <message>
        <source>Create a new file when the limit is reached.</source>
        <translation>Créer un nouveau fichier lorsque la limite est atteinte.</translation>
    </message>
    <message>
        <source>Stop recording when the limit is reached.</source>
        <translation>Arrêter l&apos;enregistrement lorsque la limite est atteinte.</translation>
    </message>
    <message>
        <source>Limit total output size per recording process.</source>
        <translation>Limiter la taille totale produite par enregistrement.</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Once reach the limitation, the record process will be stopped.</source>
        <translation>Une fois la limite atteinte, l&apos;enregistrement est arrêté.</translation>
    </message>
    <message>
        <source>Start / Stop:</source>
        <translation>Démarrer / Arrêter&#xa0;:</translation>
    </message>
    <message>
        <source>Enable Voice to Text</source>
        <translation>Activer la transcription vocale</translation>
    </message>
    <message>
        <source>Voice to Text is disabled.</source>
        <translation>La transcription vocale est désactivée.</translation>
    </message>
    <message>
        <source>Voice to Text Settings</source>
        <translation>Paramètres de la transcription vocale</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>Télécharger...</translation>
    </message>
    <message>
        <source>Download a model from the official repository</source>
        <translation>Télécharger un modèle depuis le dépôt officiel</translation>
    </message>
    <message>
        <source>Enable Flash Attention (requires compatible GPU)</source>
        <translation>Activer Flash Attention (GPU compatible requis)</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Langue&#xa0;:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Modèle&#xa0;:</translation>
    </message>
    <message>
        <source>GPU Device:</source>
        <translation>Périphérique GPU&#xa0;:</translation>
    </message>
    <message>
        <source>No-Speech Filter Threshold : </source>
        <translation>Seuil du filtre de non-parole&#xa0;: </translation>
    </message>
    <message>
        <source>Probability that the audio contains no speech. High values are labeled as [Unrecognized].</source>
        <translation>Probabilité que l&apos;audio ne contienne pas de parole. Les valeurs élevées sont marquées [Non reconnu].</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>(determined by sample rate)</source>
        <translation>(déterminé par la fréquence d&apos;échantillonnage)</translation>
    </message>
    <message>
        <source>PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth.</source>
        <translation>Les formats PCM (WAV, AIFF, etc.) ont un débit fixe qui dépend de la fréquence d&apos;échantillonnage, des canaux et de la profondeur de bits.</translation>
    </message>
    <message>
        <source>(lossless, varies by content)</source>
        <translation>(sans perte, selon le contenu)</translation>
    </message>
    <message>
        <source>Lossless formats (FLAC, etc.) have variable bitrate depending on audio content.</source>
        <translation>Les formats sans perte (FLAC, etc.) ont un débit variable selon le contenu audio.</translation>
    </message>
    <message>
        <source> (Mono)</source>
        <translation> (Mono)</translation>
    </message>
    <message>
        <source> (Stereo)</source>
        <translation> (Stéréo)</translation>
    </message>
    <message>
        <source>What is VBR?</source>
        <translation>Qu&apos;est-ce que le VBR&#xa0;?</translation>
    </message>
    <message>
        <source>VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on the audio complexity. This can lead to better overall audio quality and smaller file sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the recording.</source>
        <translation>Le VBR (débit variable) permet à l&apos;encodeur d&apos;ajuster le débit dynamiquement selon la complexité de l&apos;audio. Il peut offrir une meilleure qualité globale et des fichiers plus petits que le CBR (débit constant), qui utilise un débit fixe pendant tout l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>(No controller available)</source>
        <translation>(Aucun contrôleur disponible)</translation>
    </message>
    <message>
        <source>(No models found)</source>
        <translation>(Aucun modèle trouvé)</translation>
    </message>
    <message>
        <source>No GPU devices found</source>
        <translation>Aucun périphérique GPU trouvé</translation>
    </message>
    <message>
        <source>(None) - %1</source>
        <translation>(Aucun) - %1</translation>
    </message>
    <message>
        <source> (not supported by model)</source>
        <translation> (non pris en charge par le modèle)</translation>
    </message>
    <message>
        <source>Model and system configuration are compatible.</source>
        <translation>Le modèle et la configuration du système sont compatibles.</translation>
    </message>
    <message>
        <source>Cannot enable: No model available. Please download a model first.</source>
        <translation>Activation impossible&#xa0;: aucun modèle disponible. Veuillez d&apos;abord télécharger un modèle.</translation>
    </message>
    <message>
        <source>Voice to Text is enabled.</source>
        <translation>La transcription vocale est activée.</translation>
    </message>
    <message>
        <source>Warning: No GPU device found. Running on CPU may be very slow.</source>
        <translation>Attention&#xa0;: aucun périphérique GPU trouvé. L&apos;exécution sur le CPU peut être très lente.</translation>
    </message>
    <message>
        <source>Downloading model meta, please wait...</source>
        <translation>Téléchargement des métadonnées des modèles, veuillez patienter...</translation>
    </message>
    <message>
        <source>Cannot open meta file for reading.</source>
        <translation>Impossible d&apos;ouvrir le fichier de métadonnées en lecture.</translation>
    </message>
    <message>
        <source>Cannot download meta file: </source>
        <translation>Impossible de télécharger le fichier de métadonnées&#xa0;: </translation>
    </message>
    <message>
        <source>Invalid meta file format.</source>
        <translation>Format du fichier de métadonnées non valide.</translation>
    </message>
    <message>
        <source>No models available for download. Please contact support agents.</source>
        <translation>Aucun modèle disponible au téléchargement. Veuillez contacter le support.</translation>
    </message>
    <message>
        <source>Invalid model selection.</source>
        <translation>Sélection de modèle non valide.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is already downloaded at:
%2</source>
        <translation>Le modèle &quot;%1&quot; est déjà téléchargé dans&#xa0;:
%2</translation>
    </message>
    <message>
        <source>Downloading files...</source>
        <translation>Téléchargement des fichiers...</translation>
    </message>
    <message>
        <source>Downloading model file...
You may cancel and resume later.</source>
        <translation>Téléchargement du fichier de modèle...
Vous pouvez annuler et reprendre plus tard.</translation>
    </message>
    <message>
        <source>Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some valid speech in noisy conditions.</source>
        <translation>Actuel&#xa0;: %1% — Filtrage strict. Adapté aux environnements calmes avec une parole claire. Peut manquer de la parole valide dans le bruit.</translation>
    </message>
    <message>
        <source>Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between keeping valid speech and filtering noise.</source>
        <translation>Actuel&#xa0;: %1% — Filtrage modéré. Adapté aux sous-titres en direct et à l&apos;usage quotidien. Équilibre entre conservation de la parole valide et filtrage du bruit.</translation>
    </message>
    <message>
        <source>Current: %1% — Standard filtering (recommended). Good for general recording and meeting transcription. Balanced between false positives and missed speech.</source>
        <translation>Actuel&#xa0;: %1% — Filtrage standard (recommandé). Convient aux enregistrements courants et à la transcription de réunions. Équilibre entre faux positifs et parole manquée.</translation>
    </message>
    <message>
        <source>Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable for noisy environments or low-volume speech to avoid missing content.</source>
        <translation>Actuel&#xa0;: %1% — Filtrage souple. Conserve la plupart des segments audio, y compris les cas limites. Adapté aux environnements bruyants ou à une parole faible pour ne rien manquer.</translation>
    </message>
    <message>
        <source>Voice to Text: No model selected. Please select a model or disable the feature.</source>
        <translation>Transcription vocale&#xa0;: aucun modèle sélectionné. Veuillez sélectionner un modèle ou désactiver la fonction.</translation>
    </message>
    <message>
        <source>Voice to Text: %1</source>
        <translation>Transcription vocale&#xa0;: %1</translation>
    </message>
    <message>
        <source>Output directory does not exist: %1</source>
        <translation>Le dossier de sortie n&apos;existe pas&#xa0;: %1</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Erreur de validation</translation>
    </message>
    <message>
        <source>Voice-to-Text language is not selected or invalid.</source>
        <translation>La langue de la transcription vocale n&apos;est pas sélectionnée ou n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>Voice-to-Text model path is empty.</source>
        <translation>Le chemin du modèle de transcription vocale est vide.</translation>
    </message>
    <message>
        <source>Voice-to-Text model file does not exist.</source>
        <translation>Le fichier de modèle de transcription vocale n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Selected GPU device ID (%1) is invalid. Total available devices: %2.</source>
        <translation>L&apos;ID du périphérique GPU sélectionné (%1) n&apos;est pas valide. Périphériques disponibles&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Available free GPU memory (%1 MB) on device &quot;%2&quot; may be insufficient for the selected Voice-to-Text model (estimated requirement: %3 MB).

The model may fail to load or run properly.</source>
        <translation>La mémoire GPU libre (%1 Mo) du périphérique &quot;%2&quot; risque d&apos;être insuffisante pour le modèle de transcription vocale sélectionné (besoin estimé&#xa0;: %3 Mo).

Le modèle risque de ne pas se charger ou de ne pas fonctionner correctement.</translation>
    </message>
    <message>
        <source>Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model (estimated requirement: %2 MB).

The model may fail to load or run properly.</source>
        <translation>La mémoire système disponible (%1 Mo) risque d&apos;être insuffisante pour le modèle de transcription vocale sélectionné (besoin estimé&#xa0;: %2 Mo).

Le modèle risque de ne pas se charger ou de ne pas fonctionner correctement.</translation>
    </message>
    <message>
        <source>Downloaded file not found: </source>
        <translation>Fichier téléchargé introuvable&#xa0;: </translation>
    </message>
    <message>
        <source>Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!</source>
        <translation>Le fichier téléchargé est endommagé (MD5 obtenu&#xa0;: %1, MD5 attendu&#xa0;: %2)&#xa0;! Veuillez le télécharger à nouveau pour résoudre le problème&#xa0;!</translation>
    </message>
    <message>
        <source>Failed to move downloaded file to target location.</source>
        <translation>Impossible de déplacer le fichier téléchargé vers l&apos;emplacement cible.</translation>
    </message>
    <message>
        <source>In file names, / \ : * ? &quot; &lt; &gt; | become &quot;_&quot; and leading dots are dropped.</source>
        <translation>Dans les noms de fichier, / \ : * ? &quot; &lt; &gt; | deviennent « _ » et les points de tête sont supprimés.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>Exemple : %1</translation>
    </message>
    <message>
        <source>Voice-to-Text model file cannot be read as a whisper model.</source>
        <translation>Le fichier de modèle de transcription vocale ne peut pas être lu comme un modèle Whisper.</translation>
    </message>
</context>
<context>
    <name>MCsSubtitlePanel</name>
    <message>
        <source>Depending on your computer&apos;s performance, subtitles may appear with a delay of %1 to %2 seconds.</source>
        <translation>Selon les performances de votre ordinateur, les sous-titres peuvent apparaître avec un retard de %1 à %2 secondes.</translation>
    </message>
    <message>
        <source>Live Subtitles</source>
        <translation>Sous-titres en direct</translation>
    </message>
    <message>
        <source>Auto-scroll to latest subtitles</source>
        <translation>Défilement automatique vers les derniers sous-titres</translation>
    </message>
    <message>
        <source>Copy all subtitles to clipboard</source>
        <translation>Copier tous les sous-titres dans le presse-papiers</translation>
    </message>
    <message>
        <source>Clear all subtitles</source>
        <translation>Effacer tous les sous-titres</translation>
    </message>
    <message>
        <source>Close panel</source>
        <translation>Fermer le panneau</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Scroll Up One Line</source>
        <translation>Remonter d&apos;une ligne</translation>
    </message>
    <message>
        <source>Scroll Down One Line</source>
        <translation>Descendre d&apos;une ligne</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Include timestamps when saving</source>
        <translation>Inclure l&apos;horodatage à l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Save TXT</source>
        <translation>Enregistrer en TXT</translation>
    </message>
    <message>
        <source>Save SRT</source>
        <translation>Enregistrer en SRT</translation>
    </message>
    <message>
        <source>Save DOCX</source>
        <translation>Enregistrer en DOCX</translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation>Impossible d&apos;écrire dans le fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>No subtitle data available.</source>
        <translation>Aucune donnée de sous-titres disponible.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Save as TXT</source>
        <translation>Enregistrer au format TXT</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>TXT file saved to:
%1</source>
        <translation>Fichier TXT enregistré dans&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Save as SRT</source>
        <translation>Enregistrer au format SRT</translation>
    </message>
    <message>
        <source>SRT Subtitle Files (*.srt)</source>
        <translation>Fichiers de sous-titres SRT (*.srt)</translation>
    </message>
    <message>
        <source>SRT file saved to:
%1</source>
        <translation>Fichier SRT enregistré dans&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Save as DOCX</source>
        <translation>Enregistrer au format DOCX</translation>
    </message>
    <message>
        <source>DOCX Files (*.docx)</source>
        <translation>Fichiers DOCX (*.docx)</translation>
    </message>
    <message>
        <source>DOCX file saved to:
%1</source>
        <translation>Fichier DOCX enregistré dans&#xa0;:
%1</translation>
    </message>
</context>
<context>
    <name>MCsUserOpLogManager</name>
    <message>
        <source>Schedule</source>
        <translation>Planifié</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>À l&apos;instant</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>il y a %n jour</numerusform>
            <numerusform>il y a %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>il y a %n heure</numerusform>
            <numerusform>il y a %n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>il y a %n minute</numerusform>
            <numerusform>il y a %n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MCsVoiceToTextLink</name>
    <message>
        <source>Voice-to-Text Initialization Failed</source>
        <translation>Échec de l&apos;initialisation de la transcription vocale</translation>
    </message>
    <message>
        <source>Voice-to-Text Initialization Failed! Reason:
</source>
        <translation>Échec de l&apos;initialisation de la transcription vocale&#xa0;! Raison&#xa0;:
</translation>
    </message>
    <message>
        <source>Initializing Voice-to-Text model, please wait...</source>
        <translation>Initialisation du modèle de transcription vocale, veuillez patienter...</translation>
    </message>
    <message>
        <source>Closing Voice to Text engine, please wait...</source>
        <translation>Fermeture du moteur de transcription vocale, veuillez patienter...</translation>
    </message>
</context>
<context>
    <name>MCsWhisperModelSelectDialog</name>
    <message>
        <source>Select a Voice to Text Model to download</source>
        <translation>Choisir un modèle de transcription vocale à télécharger</translation>
    </message>
    <message>
        <source>Please select a Voice to Text model to download:</source>
        <translation>Veuillez choisir un modèle de transcription vocale à télécharger&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Meilleur</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mic</source>
        <translation>Micro</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Haut-parleur</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Download failed: </source>
        <translation>Échec du téléchargement&#xa0;: </translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>Download completed! Average speed: %1 KB/s</source>
        <translation>Téléchargement terminé&#xa0;! Vitesse moyenne&#xa0;: %1 Ko/s</translation>
    </message>
</context>
<context>
    <name>aboutdlg</name>
    <message>
        <source>Contact Us</source>
        <translation>Nous contacter</translation>
    </message>
    <message>
        <source>About us</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version : </translation>
    </message>
    <message>
        <source>Recording made simple for everyone.</source>
        <translation>L’enregistrement simplifié pour tous.</translation>
    </message>
    <message>
        <source>Home Page:</source>
        <translation>Page d’accueil :</translation>
    </message>
    <message>
        <source>Support Center:</source>
        <translation>Centre d’assistance :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
