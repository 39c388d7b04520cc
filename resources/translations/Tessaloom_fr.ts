<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>MCsMainWindow</name>
    <message>
        <source>Vasko Tallowick</source>
        <translation>Vasko Tallowick</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Task: </source>
        <translation>Tâche&#xa0;: </translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtre&#xa0;:</translation>
    </message>
    <message>
        <source>Tasks: 0</source>
        <translation>Tâches&#xa0;: 0</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>Journal d&apos;activité&#xa0;:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Next Run</source>
        <translation>Prochaine exécution</translation>
    </message>
    <message>
        <source>Last Run Status</source>
        <translation>État de la dernière exécution</translation>
    </message>
    <message>
        <source>Note: To run the program, stay signed in to your account and make sure your computer is set not to lock automatically.</source>
        <translation>Remarque : pour exécuter le programme, restez connecté à votre compte et vérifiez que l&apos;ordinateur ne se verrouille pas automatiquement.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Manages the scheduled tasks of one task type.</source>
        <translation>Gère les tâches planifiées d&apos;un type de tâche.</translation>
    </message>
    <message>
        <source>task type</source>
        <translation>type de tâche</translation>
    </message>
    <message>
        <source>language</source>
        <translation>langue</translation>
    </message>
    <message>
        <source>Program display name</source>
        <translation>Nom d&apos;affichage du programme</translation>
    </message>
    <message>
        <source>Program executable path</source>
        <translation>Chemin de l&apos;exécutable du programme</translation>
    </message>
    <message>
        <source>Program parameter json path</source>
        <translation>Chemin du fichier JSON des paramètres du programme</translation>
    </message>
    <message>
        <source>program name</source>
        <translation>nom du programme</translation>
    </message>
    <message>
        <source>program path</source>
        <translation>chemin du programme</translation>
    </message>
    <message>
        <source>Missing required arguments: %1</source>
        <translation>Arguments obligatoires manquants&#xa0;: %1</translation>
    </message>
    <message>
        <source>task type error!</source>
        <translation>Erreur de type de tâche&#xa0;!</translation>
    </message>
    <message>
        <source>Program parameter JSON file not found!</source>
        <translation>Fichier JSON des paramètres du programme introuvable&#xa0;!</translation>
    </message>
    <message>
        <source>Failed to open program parameter JSON file!</source>
        <translation>Impossible d&apos;ouvrir le fichier JSON des paramètres du programme&#xa0;!</translation>
    </message>
    <message>
        <source>Program parameter JSON file is empty!</source>
        <translation>Le fichier JSON des paramètres du programme est vide&#xa0;!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Program parameter JSON file is too large!</source>
        <translation>Le fichier JSON des paramètres du programme est trop volumineux !</translation>
    </message>
    <message>
        <source>it is not valid JSON (%1)</source>
        <translation>ce n&apos;est pas du JSON valide (%1)</translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation>ce n&apos;est pas un objet JSON</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>la valeur de « %1 » n&apos;est ni un texte, ni un nombre, ni vrai ou faux</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>la valeur par défaut de « %1 » n&apos;est ni un texte, ni un nombre, ni vrai ou faux</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot; are not a list of texts</source>
        <translation>les options de « %1 » ne sont pas une liste de textes</translation>
    </message>
    <message>
        <source>The program parameter file is not used, so the task dialogs offer the task type&apos;s own defaults: %1</source>
        <translation>Le fichier des paramètres du programme n&apos;est pas utilisé ; les dialogues de tâche proposent donc les valeurs par défaut du type de tâche : %1</translation>
    </message>
    <message>
        <source>Program parameters</source>
        <translation>Paramètres du programme</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot;</source>
        <translation>la valeur par défaut de « %1 »</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot;</source>
        <translation>les options de « %1 »</translation>
    </message>
    <message>
        <source>The task dialogs use only part of the program parameter file.

Used: %1

Not used: %2</source>
        <translation>Les dialogues de tâche n&apos;utilisent qu&apos;une partie du fichier des paramètres du programme.

Utilisé : %1

Non utilisé : %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>All Types</source>
        <translation>Tous les types</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsDynamicFormWidget</name>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ Paramètres du programme</translation>
    </message>
    <message>
        <source>Audio Source</source>
        <translation>Source audio</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Débit audio</translation>
    </message>
    <message>
        <source>Audio Sample Rate</source>
        <translation>Fréquence d&apos;échantillonnage audio</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canaux</translation>
    </message>
    <message>
        <source>Enable VBR if supported</source>
        <translation>Activer le VBR si pris en charge</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Format de sortie</translation>
    </message>
    <message>
        <source>Screen Index</source>
        <translation>Numéro d&apos;écran</translation>
    </message>
    <message>
        <source>Capture Audio</source>
        <translation>Capturer l&apos;audio</translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation>Qualité vidéo</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>Fréquence d&apos;images (FPS)</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsMainWindow</name>
    <message>
        <source>Vasko Task Scheduler</source>
        <translation>Vasko Task Scheduler</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Enable All Tasks</source>
        <translation>Activer toutes les tâches</translation>
    </message>
    <message>
        <source>Disable All Tasks</source>
        <translation>Désactiver toutes les tâches</translation>
    </message>
    <message>
        <source>Trigger All Tasks</source>
        <translation>Déclencher toutes les tâches</translation>
    </message>
    <message>
        <source>Delete All Tasks</source>
        <translation>Supprimer toutes les tâches</translation>
    </message>
    <message>
        <source>Connecting to scheduler service...</source>
        <translation>Connexion au service de planification...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting to scheduler service...</source>
        <translation>Connexion perdue. Reconnexion au service de planification...</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>Connexion perdue</translation>
    </message>
    <message>
        <source>Connecting to scheduler service (attempt %1 of %2)...</source>
        <translation>Connexion au service de planification (tentative %1 sur %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to the scheduler service because multiple manager instances are running. Please close the other scheduler managers first.</source>
        <translation>Impossible de se connecter au service de planification car plusieurs instances du gestionnaire sont en cours d&apos;exécution. Veuillez d&apos;abord fermer les autres gestionnaires de planification.</translation>
    </message>
    <message>
        <source>connected to deamon failed! (attempt %1 of %2) reason = </source>
        <translation>Échec de la connexion au service&#xa0;! (tentative %1 sur %2) raison = </translation>
    </message>
    <message>
        <source>[WARN] Initial connection failed, attempting to start service...</source>
        <translation>[WARN] Échec de la connexion initiale, tentative de démarrage du service...</translation>
    </message>
    <message>
        <source>Scheduler service is installed but failed to start.

Please check system logs or reinstall the service.</source>
        <translation>Le service de planification est installé mais n&apos;a pas pu démarrer.

Veuillez consulter les journaux système ou réinstaller le service.</translation>
    </message>
    <message>
        <source>Scheduler service is not installed.

Please reinstall the service and restart the application.</source>
        <translation>Le service de planification n&apos;est pas installé.

Veuillez réinstaller le service et redémarrer l&apos;application.</translation>
    </message>
    <message>
        <source>Waiting for service to start...</source>
        <translation>En attente du démarrage du service...</translation>
    </message>
    <message>
        <source>Reconnecting to scheduler service (attempt %1 of %2)...</source>
        <translation>Reconnexion au service de planification (tentative %1 sur %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to scheduler service after multiple attempts.

Please ensure the service is running correctly and try again.</source>
        <translation>Impossible de se connecter au service de planification après plusieurs tentatives.

Vérifiez que le service fonctionne correctement et réessayez.</translation>
    </message>
    <message>
        <source>Service Error</source>
        <translation>Erreur du service</translation>
    </message>
    <message>
        <source>The scheduler service is not running and cannot be started: no service manager is available for this user.
%1

Start the scheduler service (%2) and press Retry, or close the application.</source>
        <translation>Le service de planification n&apos;est pas en cours d&apos;exécution et ne peut pas être démarré&#xa0;: aucun gestionnaire de services n&apos;est disponible pour cet utilisateur.
%1

Démarrez le service de planification (%2) puis cliquez sur Réessayer, ou fermez l&apos;application.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>[WARN] Connection lost, attempting to reconnect...</source>
        <translation>[WARN] Connexion perdue, tentative de reconnexion...</translation>
    </message>
    <message>
        <source>[INFO] Reconnection attempt %1 of %2...</source>
        <translation>[INFO] Tentative de reconnexion %1 sur %2...</translation>
    </message>
    <message>
        <source>Reconnecting (%1/%2)...</source>
        <translation>Reconnexion (%1/%2)...</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting...
Attempt %1 of %2</source>
        <translation>Connexion perdue. Reconnexion...
Tentative %1 sur %2</translation>
    </message>
    <message>
        <source>Connection to scheduler service was lost and could not be restored.

The application will now close.</source>
        <translation>La connexion au service de planification a été perdue et n&apos;a pas pu être rétablie.

L&apos;application va maintenant se fermer.</translation>
    </message>
    <message>
        <source>Not scheduled</source>
        <translation>Non planifiée</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>En retard</translation>
    </message>
    <message>
        <source>%1s left</source>
        <translation>%1 s restantes</translation>
    </message>
    <message>
        <source>%1m %2s left</source>
        <translation>%1 min %2 s restantes</translation>
    </message>
    <message>
        <source>%1h %2m left</source>
        <translation>%1 h %2 min restantes</translation>
    </message>
    <message>
        <source>%1d %2h left</source>
        <translation>%1 j %2 h restants</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Réussie</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échouée</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Délai dépassé</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivée</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activée</translation>
    </message>
    <message>
        <source>Tasks: %1</source>
        <translation>Tâches&#xa0;: %1</translation>
    </message>
    <message>
        <source> (in %1)</source>
        <translation> (dans %1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>Aucune sélection</translation>
    </message>
    <message>
        <source>Please select a task to edit.</source>
        <translation>Veuillez sélectionner une tâche à modifier.</translation>
    </message>
    <message>
        <source>Please select a task to delete.</source>
        <translation>Veuillez sélectionner une tâche à supprimer.</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Confirmer la suppression</translation>
    </message>
    <message>
        <source>Are you sure you want to delete task &apos;%1&apos;?</source>
        <translation>Voulez-vous vraiment supprimer la tâche &apos;%1&apos;&#xa0;?</translation>
    </message>
    <message>
        <source>Delete Error</source>
        <translation>Erreur de suppression</translation>
    </message>
    <message>
        <source>Failed to delete task.</source>
        <translation>Impossible de supprimer la tâche.</translation>
    </message>
    <message>
        <source>Please select a task to trigger.</source>
        <translation>Veuillez sélectionner une tâche à déclencher.</translation>
    </message>
    <message>
        <source>Trigger Error</source>
        <translation>Erreur de déclenchement</translation>
    </message>
    <message>
        <source>Failed to trigger task.</source>
        <translation>Impossible de déclencher la tâche.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; is queued: it runs when the running task of its type has ended.</source>
        <translation>La tâche &apos;%1&apos; est en file d&apos;attente&#xa0;: elle s&apos;exécutera quand la tâche en cours de son type sera terminée.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; started.</source>
        <translation>Tâche &apos;%1&apos; démarrée.</translation>
    </message>
    <message>
        <source>Toggle Error</source>
        <translation>Erreur de basculement</translation>
    </message>
    <message>
        <source>Failed to toggle task status.</source>
        <translation>Impossible de changer l&apos;état de la tâche.</translation>
    </message>
    <message>
        <source>Task Runs</source>
        <translation>Exécutions des tâches</translation>
    </message>
    <message>
        <source>Task runs view not yet implemented.</source>
        <translation>La vue des exécutions n&apos;est pas encore disponible.</translation>
    </message>
    <message>
        <source>Task Logs</source>
        <translation>Journaux des tâches</translation>
    </message>
    <message>
        <source>Task logs view not yet implemented.</source>
        <translation>La vue des journaux des tâches n&apos;est pas encore disponible.</translation>
    </message>
    <message>
        <source>Export Logs</source>
        <translation>Exporter les journaux</translation>
    </message>
    <message>
        <source>Log export not yet implemented.</source>
        <translation>L&apos;exportation des journaux n&apos;est pas encore disponible.</translation>
    </message>
    <message>
        <source>Please select a group to edit.</source>
        <translation>Veuillez sélectionner un groupe à modifier.</translation>
    </message>
    <message>
        <source>Cannot Edit</source>
        <translation>Modification impossible</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be edited.</source>
        <translation>Le groupe &apos;Sans groupe&apos; ne peut pas être modifié.</translation>
    </message>
    <message>
        <source>Please select a group to delete.</source>
        <translation>Veuillez sélectionner un groupe à supprimer.</translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation>Suppression impossible</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be deleted.</source>
        <translation>Le groupe &apos;Sans groupe&apos; ne peut pas être supprimé.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete group &apos;%1&apos;?
Tasks in this group will be moved to &apos;Ungrouped&apos;.</source>
        <translation>Voulez-vous vraiment supprimer le groupe &apos;%1&apos;&#xa0;?
Les tâches de ce groupe seront déplacées vers &apos;Sans groupe&apos;.</translation>
    </message>
    <message>
        <source>Failed to delete group.</source>
        <translation>Impossible de supprimer le groupe.</translation>
    </message>
    <message>
        <source>Select Type</source>
        <translation>Choisir un type</translation>
    </message>
    <message>
        <source>Please select a specific task type from the filter before creating a group.</source>
        <translation>Veuillez choisir un type de tâche précis dans le filtre avant de créer un groupe.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Failed to enable all tasks in group.</source>
        <translation>Impossible d&apos;activer toutes les tâches du groupe.</translation>
    </message>
    <message>
        <source>Failed to disable all tasks in group.</source>
        <translation>Impossible de désactiver toutes les tâches du groupe.</translation>
    </message>
    <message>
        <source>Failed to trigger all tasks in group.</source>
        <translation>Impossible de déclencher toutes les tâches du groupe.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all tasks in this group?</source>
        <translation>Voulez-vous vraiment supprimer toutes les tâches de ce groupe&#xa0;?</translation>
    </message>
    <message>
        <source>Failed to delete all tasks in group.</source>
        <translation>Impossible de supprimer toutes les tâches du groupe.</translation>
    </message>
    <message>
        <source>Failed to move task to group &apos;%1&apos;.</source>
        <translation>Impossible de déplacer la tâche vers le groupe &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Failed to move task to group.</source>
        <translation>Impossible de déplacer la tâche vers le groupe.</translation>
    </message>
    <message>
        <source>No Tasks Found</source>
        <translation>Aucune tâche trouvée</translation>
    </message>
    <message>
        <source>No scheduled tasks were found.

Would you like to create one now?</source>
        <translation>Aucune tâche planifiée n&apos;a été trouvée.

Voulez-vous en créer une maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; created</source>
        <translation>Tâche &apos;%1&apos; créée</translation>
    </message>
    <message>
        <source> (schedule: %1)</source>
        <translation> (planification&#xa0;: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; updated</source>
        <translation>Tâche &apos;%1&apos; mise à jour</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; deleted</source>
        <translation>Tâche &apos;%1&apos; supprimée</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; enabled</source>
        <translation>Tâche &apos;%1&apos; activée</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; disabled</source>
        <translation>Tâche &apos;%1&apos; désactivée</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution started</source>
        <translation>Exécution de la tâche &apos;%1&apos; démarrée</translation>
    </message>
    <message>
        <source> (run: %1)</source>
        <translation> (exécution&#xa0;: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; completed successfully</source>
        <translation>Tâche &apos;%1&apos; terminée avec succès</translation>
    </message>
    <message>
        <source> (exit: %1)</source>
        <translation> (code de sortie&#xa0;: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution failed</source>
        <translation>Échec de l&apos;exécution de la tâche &apos;%1&apos;</translation>
    </message>
    <message>
        <source> - %1</source>
        <translation> - %1</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution timed out</source>
        <translation>Délai dépassé pour l&apos;exécution de la tâche &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution cancelled</source>
        <translation>Exécution de la tâche &apos;%1&apos; annulée</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: completed successfully</source>
        <translation>Rapport tardif pour la tâche &apos;%1&apos;&#xa0;: terminée avec succès</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution failed</source>
        <translation>Rapport tardif pour la tâche &apos;%1&apos;&#xa0;: échec de l&apos;exécution</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution timed out</source>
        <translation>Rapport tardif pour la tâche &apos;%1&apos;&#xa0;: délai d&apos;exécution dépassé</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution cancelled</source>
        <translation>Rapport tardif pour la tâche &apos;%1&apos;&#xa0;: exécution annulée</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: %2</source>
        <translation>Rapport tardif pour la tâche &apos;%1&apos;&#xa0;: %2</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; created</source>
        <translation>Groupe &apos;%1&apos; créé</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; updated</source>
        <translation>Groupe &apos;%1&apos; mis à jour</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; deleted</source>
        <translation>Groupe &apos;%1&apos; supprimé</translation>
    </message>
    <message>
        <source>%1 on &apos;%2&apos;</source>
        <translation>%1 sur &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Cannot refresh audit log because not connected to the service.</source>
        <translation>Impossible d&apos;actualiser le journal d&apos;audit&#xa0;: pas de connexion au service.</translation>
    </message>
    <message>
        <source>Specified Time</source>
        <translation>À une date précise</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>Toutes les semaines</translation>
    </message>
    <message>
        <source>Monitor App</source>
        <translation>Surveiller une application</translation>
    </message>
    <message>
        <source>Monitor Folder</source>
        <translation>Surveiller un dossier</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Sans groupe</translation>
    </message>
    <message numerus="yes">
        <source>Failed to move %n task(s) to group &apos;%1&apos;.</source>
        <translation>
            <numerusform>Impossible de déplacer %n tâche vers le groupe &apos;%1&apos;.</numerusform>
            <numerusform>Impossible de déplacer %n tâches vers le groupe &apos;%1&apos;.</numerusform>
        </translation>
    </message>
    <message>
        <source>the service is busy with a database backup or restore</source>
        <translation>le service est occupé par une sauvegarde ou une restauration de la base de données</translation>
    </message>
    <message>
        <source>the service did not answer in time</source>
        <translation>le service n&apos;a pas répondu à temps</translation>
    </message>
    <message>
        <source>Task list not refreshed: %1</source>
        <translation>Liste des tâches non actualisée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Group list not refreshed: %1</source>
        <translation>Liste des groupes non actualisée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Activity log not refreshed: %1</source>
        <translation>Journal d&apos;activité non actualisé&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskDialog</name>
    <message>
        <source>Create Task</source>
        <translation>Créer une tâche</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Modifier la tâche</translation>
    </message>
    <message>
        <source>Task Status : </source>
        <translation>État de la tâche&#xa0;: </translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ACTIVÉE</translation>
    </message>
    <message>
        <source>📋 Basic Information</source>
        <translation>📋 Informations générales</translation>
    </message>
    <message>
        <source>Task Name (*):</source>
        <translation>Nom de la tâche (*)&#xa0;:</translation>
    </message>
    <message>
        <source>Program Name (*):</source>
        <translation>Nom du programme (*)&#xa0;:</translation>
    </message>
    <message>
        <source>Target Program (*):</source>
        <translation>Programme cible (*)&#xa0;:</translation>
    </message>
    <message>
        <source>Task Type (*):</source>
        <translation>Type de tâche (*)&#xa0;:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Groupe&#xa0;:</translation>
    </message>
    <message>
        <source>💾 Output Settings</source>
        <translation>💾 Paramètres de sortie</translation>
    </message>
    <message>
        <source>Use Default Output</source>
        <translation>Sortie par défaut</translation>
    </message>
    <message>
        <source>Custom Output</source>
        <translation>Sortie personnalisée</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Custom Folder:</source>
        <translation>Dossier personnalisé&#xa0;:</translation>
    </message>
    <message>
        <source>File Name Pattern:</source>
        <translation>Modèle de nom de fichier&#xa0;:</translation>
    </message>
    <message>
        <source>🚀 Action Before Auto Start</source>
        <translation>🚀 Action avant le démarrage automatique</translation>
    </message>
    <message>
        <source>Run Program:</source>
        <translation>Exécuter un programme&#xa0;:</translation>
    </message>
    <message>
        <source>e.g., </source>
        <translation>p. ex. </translation>
    </message>
    <message>
        <source>Open URL:</source>
        <translation>Ouvrir une URL&#xa0;:</translation>
    </message>
    <message>
        <source>After completing the above steps, wait for a while for the data or page to load completely :</source>
        <translation>Après ces étapes, attendre que les données ou la page soient entièrement chargées&#xa0;:</translation>
    </message>
    <message>
        <source>Wait for :</source>
        <translation>Attendre&#xa0;:</translation>
    </message>
    <message>
        <source>⏰ Start Target Program On</source>
        <translation>⏰ Démarrer le programme cible</translation>
    </message>
    <message>
        <source>📅 Specified Time</source>
        <translation>📅 À une date précise</translation>
    </message>
    <message>
        <source>🔁 Every Day</source>
        <translation>🔁 Tous les jours</translation>
    </message>
    <message>
        <source>📆 Every Week</source>
        <translation>📆 Toutes les semaines</translation>
    </message>
    <message>
        <source>🖥️ Monitor App</source>
        <translation>🖥️ Surveiller une application</translation>
    </message>
    <message>
        <source>📁 Monitor Folder</source>
        <translation>📁 Surveiller un dossier</translation>
    </message>
    <message>
        <source>Specified Date/Time(*):</source>
        <translation>Date/heure précise (*)&#xa0;:</translation>
    </message>
    <message>
        <source>Daily Time (HH:MM:SS) *:</source>
        <translation>Heure quotidienne (HH:MM:SS) *&#xa0;:</translation>
    </message>
    <message>
        <source>Select Days (*):</source>
        <translation>Jours (*)&#xa0;:</translation>
    </message>
    <message>
        <source>Weekly Time (HH:MM:SS) *:</source>
        <translation>Heure hebdomadaire (HH:MM:SS) *&#xa0;:</translation>
    </message>
    <message>
        <source>Monitor Program (*):</source>
        <translation>Programme surveillé (*)&#xa0;:</translation>
    </message>
    <message>
        <source>Monitor Folder (*):</source>
        <translation>Dossier surveillé (*)&#xa0;:</translation>
    </message>
    <message>
        <source>e.g., .mp4,.avi,.mkv</source>
        <translation>p. ex. .mp4,.avi,.mkv</translation>
    </message>
    <message>
        <source>File Extensions (*):</source>
        <translation>Extensions de fichier (*)&#xa0;:</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop Condition</source>
        <translation>⏹️ Condition d&apos;arrêt automatique</translation>
    </message>
    <message>
        <source>🚫 None</source>
        <translation>🚫 Aucune</translation>
    </message>
    <message>
        <source>⏱️ By Duration</source>
        <translation>⏱️ Par durée</translation>
    </message>
    <message>
        <source>💾 By File Size</source>
        <translation>💾 Par taille de fichier</translation>
    </message>
    <message>
        <source>🕐 At Time</source>
        <translation>🕐 À une heure précise</translation>
    </message>
    <message>
        <source>Duration (*):</source>
        <translation>Durée (*)&#xa0;:</translation>
    </message>
    <message>
        <source>Task File(s) Size (*):</source>
        <translation>Taille du ou des fichiers (*)&#xa0;:</translation>
    </message>
    <message>
        <source>Stop At Time (*):</source>
        <translation>Arrêter à (*)&#xa0;:</translation>
    </message>
    <message>
        <source>🏁 Action After Auto Stop</source>
        <translation>🏁 Action après l&apos;arrêt automatique</translation>
    </message>
    <message>
        <source>❌ Close Program</source>
        <translation>❌ Fermer le programme</translation>
    </message>
    <message>
        <source>🔌 Shutdown Computer</source>
        <translation>🔌 Éteindre l&apos;ordinateur</translation>
    </message>
    <message>
        <source>🖥️ Display Mode</source>
        <translation>🖥️ Mode d&apos;affichage</translation>
    </message>
    <message>
        <source>👁️ Show</source>
        <translation>👁️ Afficher</translation>
    </message>
    <message>
        <source>🔽 Minimize</source>
        <translation>🔽 Réduire</translation>
    </message>
    <message>
        <source>🙈 Hide</source>
        <translation>🙈 Masquer</translation>
    </message>
    <message>
        <source>Test Task</source>
        <translation>Tâche de test</translation>
    </message>
    <message>
        <source>Ostrel</source>
        <translation>Ostrel</translation>
    </message>
    <message>
        <source>Purlwave</source>
        <translation>Purlwave</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Available format variables:

[YYYY-MM-DD] - Date (e.g., 2024-03-15)
[hh-mm-ss] - Time (e.g., 14-30-45)
[TaskName] - Task name
[Counter] - Auto-incrementing counter

A file name without [Counter] gets a four-digit number at its end.

Example: [YYYY-MM-DD][hh-mm-ss]_[TaskName]
Result: [2024-03-15][14-30-45]_MyTask_0000.mp3</source>
        <translation>Variables de format disponibles&#xa0;:

[YYYY-MM-DD] - Date (p. ex. 2024-03-15)
[hh-mm-ss] - Heure (p. ex. 14-30-45)
[TaskName] - Nom de la tâche
[Counter] - Compteur incrémental

Un nom de fichier sans [Counter] reçoit à la fin un numéro à quatre chiffres.

Exemple&#xa0;: [YYYY-MM-DD][hh-mm-ss]_[TaskName]
Résultat&#xa0;: [2024-03-15][14-30-45]_MyTask_0000.mp3</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Sans groupe</translation>
    </message>
    <message>
        <source>📋 Basic Info</source>
        <translation>📋 Infos générales</translation>
    </message>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ Paramètres du programme</translation>
    </message>
    <message>
        <source>💾 Output</source>
        <translation>💾 Sortie</translation>
    </message>
    <message>
        <source>🚀 Before Start</source>
        <translation>🚀 Avant le démarrage</translation>
    </message>
    <message>
        <source>⏰ Start Target Program</source>
        <translation>⏰ Démarrage du programme</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop</source>
        <translation>⏹️ Arrêt auto</translation>
    </message>
    <message>
        <source>🏁 After Stop</source>
        <translation>🏁 Après l&apos;arrêt</translation>
    </message>
    <message>
        <source>🖥️ Display</source>
        <translation>🖥️ Affichage</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>DÉSACTIVÉE</translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation>Choisir un programme</translation>
    </message>
    <message>
        <source>Select Program to Monitor</source>
        <translation>Choisir le programme à surveiller</translation>
    </message>
    <message>
        <source>Select Folder to Monitor</source>
        <translation>Choisir le dossier à surveiller</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>File Name Pattern Help</source>
        <translation>Aide sur le modèle de nom de fichier</translation>
    </message>
    <message>
        <source>Critical Error!</source>
        <translation>Erreur critique&#xa0;!</translation>
    </message>
    <message>
        <source>Task type mismatch!</source>
        <translation>Le type de tâche ne correspond pas&#xa0;!</translation>
    </message>
    <message>
        <source>Task type not accepted!</source>
        <translation>Type de tâche non accepté&#xa0;!</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Erreur de validation</translation>
    </message>
    <message>
        <source>Task name is required.</source>
        <translation>Le nom de la tâche est obligatoire.</translation>
    </message>
    <message>
        <source>Program name is required.</source>
        <translation>Le nom du programme est obligatoire.</translation>
    </message>
    <message>
        <source>Target program is required.</source>
        <translation>Le programme cible est obligatoire.</translation>
    </message>
    <message>
        <source>Task type is required.</source>
        <translation>Le type de tâche est obligatoire.</translation>
    </message>
    <message>
        <source>Specified date/time must be in the future.</source>
        <translation>La date/heure précise doit être dans le futur.</translation>
    </message>
    <message>
        <source>At least one weekday must be selected for EveryWeek mode.</source>
        <translation>Au moins un jour de la semaine doit être sélectionné pour le mode « Toutes les semaines ».</translation>
    </message>
    <message>
        <source>Monitor program is required for monitorApp mode.</source>
        <translation>Le programme à surveiller est obligatoire pour le mode « Surveiller une application ».</translation>
    </message>
    <message>
        <source>Monitor folder path is required for monitorFolder mode.</source>
        <translation>Le chemin du dossier à surveiller est obligatoire pour le mode « Surveiller un dossier ».</translation>
    </message>
    <message>
        <source>File extensions are required for monitorFolder mode.</source>
        <translation>Les extensions de fichier sont obligatoires pour le mode « Surveiller un dossier ».</translation>
    </message>
    <message>
        <source>Stop time must be in the future.</source>
        <translation>L&apos;heure d&apos;arrêt doit être dans le futur.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Erreur de connexion</translation>
    </message>
    <message>
        <source>Not connected to daemon. Please connect first.</source>
        <translation>Non connecté au service. Veuillez d&apos;abord vous connecter.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>Task created successfully.</source>
        <translation>Tâche créée avec succès.</translation>
    </message>
    <message>
        <source>Task updated successfully.</source>
        <translation>Tâche mise à jour avec succès.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Failed to save task. reason : </source>
        <translation>Impossible d&apos;enregistrer la tâche. Raison&#xa0;: </translation>
    </message>
    <message>
        <source>Programs (*)</source>
        <translation>Programmes (*)</translation>
    </message>
    <message numerus="yes">
        <source> second(s)</source>
        <translation>
            <numerusform> seconde</numerusform>
            <numerusform> secondes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> minute(s)</source>
        <translation>
            <numerusform> minute</numerusform>
            <numerusform> minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>lun.</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>mar.</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>mer.</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>jeu.</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>ven.</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>sam.</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>dim.</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskTableWidget</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n tâche</numerusform>
            <numerusform>%n tâches</numerusform>
        </translation>
    </message>
</context>
</TS>
