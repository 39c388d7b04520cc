<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>MCsMainWindow</name>
    <message>
        <source>Vasko Tallowick</source>
        <translation>Vasko Tallowick</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>Task: </source>
        <translation>Attività: </translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
    <message>
        <source>Tasks: 0</source>
        <translation>Attività: 0</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>Registro attività:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Next Run</source>
        <translation>Prossima esecuzione</translation>
    </message>
    <message>
        <source>Last Run Status</source>
        <translation>Stato ultima esecuzione</translation>
    </message>
    <message>
        <source>Note: To run the program, stay signed in to your account and make sure your computer is set not to lock automatically.</source>
        <translation>Nota: per eseguire il programma, resta connesso al tuo account e assicurati che il computer non si blocchi automaticamente.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Manages the scheduled tasks of one task type.</source>
        <translation>Gestisce le attività pianificate di un tipo di attività.</translation>
    </message>
    <message>
        <source>task type</source>
        <translation>tipo di attività</translation>
    </message>
    <message>
        <source>language</source>
        <translation>lingua</translation>
    </message>
    <message>
        <source>Program display name</source>
        <translation>Nome visualizzato del programma</translation>
    </message>
    <message>
        <source>Program executable path</source>
        <translation>Percorso dell&apos;eseguibile del programma</translation>
    </message>
    <message>
        <source>Program parameter json path</source>
        <translation>Percorso del file JSON dei parametri del programma</translation>
    </message>
    <message>
        <source>program name</source>
        <translation>nome del programma</translation>
    </message>
    <message>
        <source>program path</source>
        <translation>percorso del programma</translation>
    </message>
    <message>
        <source>Missing required arguments: %1</source>
        <translation>Argomenti obbligatori mancanti: %1</translation>
    </message>
    <message>
        <source>task type error!</source>
        <translation>Errore nel tipo di attività!</translation>
    </message>
    <message>
        <source>Program parameter JSON file not found!</source>
        <translation>File JSON dei parametri del programma non trovato!</translation>
    </message>
    <message>
        <source>Failed to open program parameter JSON file!</source>
        <translation>Impossibile aprire il file JSON dei parametri del programma!</translation>
    </message>
    <message>
        <source>Program parameter JSON file is empty!</source>
        <translation>Il file JSON dei parametri del programma è vuoto!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Program parameter JSON file is too large!</source>
        <translation>Il file JSON dei parametri del programma è troppo grande!</translation>
    </message>
    <message>
        <source>it is not valid JSON (%1)</source>
        <translation>non è JSON valido (%1)</translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation>non è un oggetto JSON</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>il valore di «%1» non è né un testo, né un numero, né vero o falso</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>il valore predefinito di «%1» non è né un testo, né un numero, né vero o falso</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot; are not a list of texts</source>
        <translation>le opzioni di «%1» non sono un elenco di testi</translation>
    </message>
    <message>
        <source>The program parameter file is not used, so the task dialogs offer the task type&apos;s own defaults: %1</source>
        <translation>Il file dei parametri del programma non viene usato, quindi le finestre delle attività offrono i valori predefiniti del tipo di attività: %1</translation>
    </message>
    <message>
        <source>Program parameters</source>
        <translation>Parametri del programma</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot;</source>
        <translation>il valore predefinito di «%1»</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot;</source>
        <translation>le opzioni di «%1»</translation>
    </message>
    <message>
        <source>The task dialogs use only part of the program parameter file.

Used: %1

Not used: %2</source>
        <translation>Le finestre delle attività usano solo una parte del file dei parametri del programma.

Usato: %1

Non usato: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>All Types</source>
        <translation>Tutti i tipi</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsDynamicFormWidget</name>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ Parametri del programma</translation>
    </message>
    <message>
        <source>Audio Source</source>
        <translation>Sorgente audio</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Bitrate audio</translation>
    </message>
    <message>
        <source>Audio Sample Rate</source>
        <translation>Frequenza di campionamento audio</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canali</translation>
    </message>
    <message>
        <source>Enable VBR if supported</source>
        <translation>Abilita VBR se supportato</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Formato di output</translation>
    </message>
    <message>
        <source>Screen Index</source>
        <translation>Indice schermo</translation>
    </message>
    <message>
        <source>Capture Audio</source>
        <translation>Cattura audio</translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation>Qualità video</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>Frequenza fotogrammi (FPS)</translation>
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
        <translation>Disconnesso</translation>
    </message>
    <message>
        <source>Enable All Tasks</source>
        <translation>Attiva tutte le attività</translation>
    </message>
    <message>
        <source>Disable All Tasks</source>
        <translation>Disattiva tutte le attività</translation>
    </message>
    <message>
        <source>Trigger All Tasks</source>
        <translation>Esegui tutte le attività</translation>
    </message>
    <message>
        <source>Delete All Tasks</source>
        <translation>Elimina tutte le attività</translation>
    </message>
    <message>
        <source>Connecting to scheduler service...</source>
        <translation>Connessione al servizio di pianificazione...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connessione</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting to scheduler service...</source>
        <translation>Connessione persa. Riconnessione al servizio di pianificazione...</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>Connessione persa</translation>
    </message>
    <message>
        <source>Connecting to scheduler service (attempt %1 of %2)...</source>
        <translation>Connessione al servizio di pianificazione (tentativo %1 di %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to the scheduler service because multiple manager instances are running. Please close the other scheduler managers first.</source>
        <translation>Impossibile connettersi al servizio di pianificazione perché sono in esecuzione più istanze del gestore. Chiudi prima gli altri gestori delle pianificazioni.</translation>
    </message>
    <message>
        <source>connected to deamon failed! (attempt %1 of %2) reason = </source>
        <translation>Connessione al servizio non riuscita! (tentativo %1 di %2) motivo = </translation>
    </message>
    <message>
        <source>[WARN] Initial connection failed, attempting to start service...</source>
        <translation>[WARN] Connessione iniziale non riuscita, tentativo di avviare il servizio...</translation>
    </message>
    <message>
        <source>Scheduler service is installed but failed to start.

Please check system logs or reinstall the service.</source>
        <translation>Il servizio di pianificazione è installato ma non è stato possibile avviarlo.

Controlla i log di sistema o reinstalla il servizio.</translation>
    </message>
    <message>
        <source>Scheduler service is not installed.

Please reinstall the service and restart the application.</source>
        <translation>Il servizio di pianificazione non è installato.

Reinstalla il servizio e riavvia l&apos;applicazione.</translation>
    </message>
    <message>
        <source>Waiting for service to start...</source>
        <translation>In attesa dell&apos;avvio del servizio...</translation>
    </message>
    <message>
        <source>Reconnecting to scheduler service (attempt %1 of %2)...</source>
        <translation>Riconnessione al servizio di pianificazione (tentativo %1 di %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to scheduler service after multiple attempts.

Please ensure the service is running correctly and try again.</source>
        <translation>Impossibile connettersi al servizio di pianificazione dopo diversi tentativi.

Verifica che il servizio funzioni correttamente e riprova.</translation>
    </message>
    <message>
        <source>Service Error</source>
        <translation>Errore del servizio</translation>
    </message>
    <message>
        <source>The scheduler service is not running and cannot be started: no service manager is available for this user.
%1

Start the scheduler service (%2) and press Retry, or close the application.</source>
        <translation>Il servizio di pianificazione non è in esecuzione e non può essere avviato: nessun gestore dei servizi disponibile per questo utente.
%1

Avvia il servizio di pianificazione (%2) e premi Riprova, oppure chiudi l&apos;applicazione.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>[WARN] Connection lost, attempting to reconnect...</source>
        <translation>[WARN] Connessione persa, tentativo di riconnessione...</translation>
    </message>
    <message>
        <source>[INFO] Reconnection attempt %1 of %2...</source>
        <translation>[INFO] Tentativo di riconnessione %1 di %2...</translation>
    </message>
    <message>
        <source>Reconnecting (%1/%2)...</source>
        <translation>Riconnessione (%1/%2)...</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting...
Attempt %1 of %2</source>
        <translation>Connessione persa. Riconnessione...
Tentativo %1 di %2</translation>
    </message>
    <message>
        <source>Connection to scheduler service was lost and could not be restored.

The application will now close.</source>
        <translation>La connessione al servizio di pianificazione è stata persa e non è stato possibile ripristinarla.

L&apos;applicazione verrà chiusa.</translation>
    </message>
    <message>
        <source>Not scheduled</source>
        <translation>Non pianificata</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>In ritardo</translation>
    </message>
    <message>
        <source>%1s left</source>
        <translation>mancano %1s</translation>
    </message>
    <message>
        <source>%1m %2s left</source>
        <translation>mancano %1m %2s</translation>
    </message>
    <message>
        <source>%1h %2m left</source>
        <translation>mancano %1h %2m</translation>
    </message>
    <message>
        <source>%1d %2h left</source>
        <translation>mancano %1g %2h</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Riuscita</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Non riuscita</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>In esecuzione</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>In attesa</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disattivata</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Attivata</translation>
    </message>
    <message>
        <source>Tasks: %1</source>
        <translation>Attività: %1</translation>
    </message>
    <message>
        <source> (in %1)</source>
        <translation> (in %1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>Nessuna selezione</translation>
    </message>
    <message>
        <source>Please select a task to edit.</source>
        <translation>Seleziona un&apos;attività da modificare.</translation>
    </message>
    <message>
        <source>Please select a task to delete.</source>
        <translation>Seleziona un&apos;attività da eliminare.</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Conferma eliminazione</translation>
    </message>
    <message>
        <source>Are you sure you want to delete task &apos;%1&apos;?</source>
        <translation>Eliminare l&apos;attività &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Delete Error</source>
        <translation>Errore di eliminazione</translation>
    </message>
    <message>
        <source>Failed to delete task.</source>
        <translation>Impossibile eliminare l&apos;attività.</translation>
    </message>
    <message>
        <source>Please select a task to trigger.</source>
        <translation>Seleziona un&apos;attività da eseguire.</translation>
    </message>
    <message>
        <source>Trigger Error</source>
        <translation>Errore di esecuzione</translation>
    </message>
    <message>
        <source>Failed to trigger task.</source>
        <translation>Impossibile eseguire l&apos;attività.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; is queued: it runs when the running task of its type has ended.</source>
        <translation>L&apos;attività &apos;%1&apos; è in coda: verrà eseguita al termine dell&apos;attività in corso dello stesso tipo.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; started.</source>
        <translation>Attività &apos;%1&apos; avviata.</translation>
    </message>
    <message>
        <source>Toggle Error</source>
        <translation>Errore di cambio stato</translation>
    </message>
    <message>
        <source>Failed to toggle task status.</source>
        <translation>Impossibile cambiare lo stato dell&apos;attività.</translation>
    </message>
    <message>
        <source>Task Runs</source>
        <translation>Esecuzioni attività</translation>
    </message>
    <message>
        <source>Task runs view not yet implemented.</source>
        <translation>La vista delle esecuzioni delle attività non è ancora disponibile.</translation>
    </message>
    <message>
        <source>Task Logs</source>
        <translation>Log attività</translation>
    </message>
    <message>
        <source>Task logs view not yet implemented.</source>
        <translation>La vista dei log delle attività non è ancora disponibile.</translation>
    </message>
    <message>
        <source>Export Logs</source>
        <translation>Esporta log</translation>
    </message>
    <message>
        <source>Log export not yet implemented.</source>
        <translation>L&apos;esportazione dei log non è ancora disponibile.</translation>
    </message>
    <message>
        <source>Please select a group to edit.</source>
        <translation>Seleziona un gruppo da modificare.</translation>
    </message>
    <message>
        <source>Cannot Edit</source>
        <translation>Impossibile modificare</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be edited.</source>
        <translation>Il gruppo &apos;Senza gruppo&apos; non può essere modificato.</translation>
    </message>
    <message>
        <source>Please select a group to delete.</source>
        <translation>Seleziona un gruppo da eliminare.</translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation>Impossibile eliminare</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be deleted.</source>
        <translation>Il gruppo &apos;Senza gruppo&apos; non può essere eliminato.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete group &apos;%1&apos;?
Tasks in this group will be moved to &apos;Ungrouped&apos;.</source>
        <translation>Eliminare il gruppo &apos;%1&apos;?
Le attività di questo gruppo verranno spostate in &apos;Senza gruppo&apos;.</translation>
    </message>
    <message>
        <source>Failed to delete group.</source>
        <translation>Impossibile eliminare il gruppo.</translation>
    </message>
    <message>
        <source>Select Type</source>
        <translation>Seleziona tipo</translation>
    </message>
    <message>
        <source>Please select a specific task type from the filter before creating a group.</source>
        <translation>Prima di creare un gruppo, seleziona un tipo di attività specifico nel filtro.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Failed to enable all tasks in group.</source>
        <translation>Impossibile attivare tutte le attività del gruppo.</translation>
    </message>
    <message>
        <source>Failed to disable all tasks in group.</source>
        <translation>Impossibile disattivare tutte le attività del gruppo.</translation>
    </message>
    <message>
        <source>Failed to trigger all tasks in group.</source>
        <translation>Impossibile eseguire tutte le attività del gruppo.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all tasks in this group?</source>
        <translation>Eliminare tutte le attività di questo gruppo?</translation>
    </message>
    <message>
        <source>Failed to delete all tasks in group.</source>
        <translation>Impossibile eliminare tutte le attività del gruppo.</translation>
    </message>
    <message>
        <source>Failed to move task to group &apos;%1&apos;.</source>
        <translation>Impossibile spostare l&apos;attività nel gruppo &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Failed to move task to group.</source>
        <translation>Impossibile spostare l&apos;attività nel gruppo.</translation>
    </message>
    <message>
        <source>No Tasks Found</source>
        <translation>Nessuna attività trovata</translation>
    </message>
    <message>
        <source>No scheduled tasks were found.

Would you like to create one now?</source>
        <translation>Non è stata trovata alcuna attività pianificata.

Vuoi crearne una ora?</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; created</source>
        <translation>Attività &apos;%1&apos; creata</translation>
    </message>
    <message>
        <source> (schedule: %1)</source>
        <translation> (pianificazione: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; updated</source>
        <translation>Attività &apos;%1&apos; aggiornata</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; deleted</source>
        <translation>Attività &apos;%1&apos; eliminata</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; enabled</source>
        <translation>Attività &apos;%1&apos; attivata</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; disabled</source>
        <translation>Attività &apos;%1&apos; disattivata</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution started</source>
        <translation>Esecuzione dell&apos;attività &apos;%1&apos; avviata</translation>
    </message>
    <message>
        <source> (run: %1)</source>
        <translation> (esecuzione: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; completed successfully</source>
        <translation>Attività &apos;%1&apos; completata correttamente</translation>
    </message>
    <message>
        <source> (exit: %1)</source>
        <translation> (uscita: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution failed</source>
        <translation>Esecuzione dell&apos;attività &apos;%1&apos; non riuscita</translation>
    </message>
    <message>
        <source> - %1</source>
        <translation> - %1</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution timed out</source>
        <translation>Tempo scaduto per l&apos;esecuzione dell&apos;attività &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution cancelled</source>
        <translation>Esecuzione dell&apos;attività &apos;%1&apos; annullata</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: completed successfully</source>
        <translation>Segnalazione tardiva per l&apos;attività &apos;%1&apos;: completata correttamente</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution failed</source>
        <translation>Segnalazione tardiva per l&apos;attività &apos;%1&apos;: esecuzione non riuscita</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution timed out</source>
        <translation>Segnalazione tardiva per l&apos;attività &apos;%1&apos;: tempo di esecuzione scaduto</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution cancelled</source>
        <translation>Segnalazione tardiva per l&apos;attività &apos;%1&apos;: esecuzione annullata</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: %2</source>
        <translation>Segnalazione tardiva per l&apos;attività &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; created</source>
        <translation>Gruppo &apos;%1&apos; creato</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; updated</source>
        <translation>Gruppo &apos;%1&apos; aggiornato</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; deleted</source>
        <translation>Gruppo &apos;%1&apos; eliminato</translation>
    </message>
    <message>
        <source>%1 on &apos;%2&apos;</source>
        <translation>%1 su &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>Non connesso</translation>
    </message>
    <message>
        <source>Cannot refresh audit log because not connected to the service.</source>
        <translation>Impossibile aggiornare il registro di controllo: nessuna connessione al servizio.</translation>
    </message>
    <message>
        <source>Specified Time</source>
        <translation>Data e ora specifiche</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Ogni giorno</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>Ogni settimana</translation>
    </message>
    <message>
        <source>Monitor App</source>
        <translation>Monitora app</translation>
    </message>
    <message>
        <source>Monitor Folder</source>
        <translation>Monitora cartella</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Senza gruppo</translation>
    </message>
    <message numerus="yes">
        <source>Failed to move %n task(s) to group &apos;%1&apos;.</source>
        <translation>
            <numerusform>Impossibile spostare %n attività nel gruppo &apos;%1&apos;.</numerusform>
            <numerusform>Impossibile spostare %n attività nel gruppo &apos;%1&apos;.</numerusform>
        </translation>
    </message>
    <message>
        <source>the service is busy with a database backup or restore</source>
        <translation>il servizio è occupato con un backup o un ripristino del database</translation>
    </message>
    <message>
        <source>the service did not answer in time</source>
        <translation>il servizio non ha risposto in tempo</translation>
    </message>
    <message>
        <source>Task list not refreshed: %1</source>
        <translation>Elenco delle attività non aggiornato: %1</translation>
    </message>
    <message>
        <source>Group list not refreshed: %1</source>
        <translation>Elenco dei gruppi non aggiornato: %1</translation>
    </message>
    <message>
        <source>Activity log not refreshed: %1</source>
        <translation>Registro attività non aggiornato: %1</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskDialog</name>
    <message>
        <source>Create Task</source>
        <translation>Crea attività</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Modifica attività</translation>
    </message>
    <message>
        <source>Task Status : </source>
        <translation>Stato attività: </translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ATTIVA</translation>
    </message>
    <message>
        <source>📋 Basic Information</source>
        <translation>📋 Informazioni di base</translation>
    </message>
    <message>
        <source>Task Name (*):</source>
        <translation>Nome attività (*):</translation>
    </message>
    <message>
        <source>Program Name (*):</source>
        <translation>Nome programma (*):</translation>
    </message>
    <message>
        <source>Target Program (*):</source>
        <translation>Programma di destinazione (*):</translation>
    </message>
    <message>
        <source>Task Type (*):</source>
        <translation>Tipo di attività (*):</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Gruppo:</translation>
    </message>
    <message>
        <source>💾 Output Settings</source>
        <translation>💾 Impostazioni di output</translation>
    </message>
    <message>
        <source>Use Default Output</source>
        <translation>Usa output predefinito</translation>
    </message>
    <message>
        <source>Custom Output</source>
        <translation>Output personalizzato</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>Custom Folder:</source>
        <translation>Cartella personalizzata:</translation>
    </message>
    <message>
        <source>File Name Pattern:</source>
        <translation>Schema nome file:</translation>
    </message>
    <message>
        <source>🚀 Action Before Auto Start</source>
        <translation>🚀 Azione prima dell&apos;avvio automatico</translation>
    </message>
    <message>
        <source>Run Program:</source>
        <translation>Esegui programma:</translation>
    </message>
    <message>
        <source>e.g., </source>
        <translation>es. </translation>
    </message>
    <message>
        <source>Open URL:</source>
        <translation>Apri URL:</translation>
    </message>
    <message>
        <source>After completing the above steps, wait for a while for the data or page to load completely :</source>
        <translation>Dopo i passaggi precedenti, attendi il caricamento completo dei dati o della pagina:</translation>
    </message>
    <message>
        <source>Wait for :</source>
        <translation>Attendi:</translation>
    </message>
    <message>
        <source>⏰ Start Target Program On</source>
        <translation>⏰ Avvio del programma di destinazione</translation>
    </message>
    <message>
        <source>📅 Specified Time</source>
        <translation>📅 Data e ora specifiche</translation>
    </message>
    <message>
        <source>🔁 Every Day</source>
        <translation>🔁 Ogni giorno</translation>
    </message>
    <message>
        <source>📆 Every Week</source>
        <translation>📆 Ogni settimana</translation>
    </message>
    <message>
        <source>🖥️ Monitor App</source>
        <translation>🖥️ Monitora app</translation>
    </message>
    <message>
        <source>📁 Monitor Folder</source>
        <translation>📁 Monitora cartella</translation>
    </message>
    <message>
        <source>Specified Date/Time(*):</source>
        <translation>Data/ora specificata (*):</translation>
    </message>
    <message>
        <source>Daily Time (HH:MM:SS) *:</source>
        <translation>Ora giornaliera (HH:MM:SS) *:</translation>
    </message>
    <message>
        <source>Select Days (*):</source>
        <translation>Seleziona i giorni (*):</translation>
    </message>
    <message>
        <source>Weekly Time (HH:MM:SS) *:</source>
        <translation>Ora settimanale (HH:MM:SS) *:</translation>
    </message>
    <message>
        <source>Monitor Program (*):</source>
        <translation>Programma da monitorare (*):</translation>
    </message>
    <message>
        <source>Monitor Folder (*):</source>
        <translation>Cartella da monitorare (*):</translation>
    </message>
    <message>
        <source>e.g., .mp4,.avi,.mkv</source>
        <translation>es. .mp4,.avi,.mkv</translation>
    </message>
    <message>
        <source>File Extensions (*):</source>
        <translation>Estensioni file (*):</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop Condition</source>
        <translation>⏹️ Condizione di arresto automatico</translation>
    </message>
    <message>
        <source>🚫 None</source>
        <translation>🚫 Nessuna</translation>
    </message>
    <message>
        <source>⏱️ By Duration</source>
        <translation>⏱️ Per durata</translation>
    </message>
    <message>
        <source>💾 By File Size</source>
        <translation>💾 Per dimensione file</translation>
    </message>
    <message>
        <source>🕐 At Time</source>
        <translation>🕐 A un&apos;ora precisa</translation>
    </message>
    <message>
        <source>Duration (*):</source>
        <translation>Durata (*):</translation>
    </message>
    <message>
        <source>Task File(s) Size (*):</source>
        <translation>Dimensione file dell&apos;attività (*):</translation>
    </message>
    <message>
        <source>Stop At Time (*):</source>
        <translation>Ora di arresto (*):</translation>
    </message>
    <message>
        <source>🏁 Action After Auto Stop</source>
        <translation>🏁 Azione dopo l&apos;arresto automatico</translation>
    </message>
    <message>
        <source>❌ Close Program</source>
        <translation>❌ Chiudi programma</translation>
    </message>
    <message>
        <source>🔌 Shutdown Computer</source>
        <translation>🔌 Spegni il computer</translation>
    </message>
    <message>
        <source>🖥️ Display Mode</source>
        <translation>🖥️ Modalità di visualizzazione</translation>
    </message>
    <message>
        <source>👁️ Show</source>
        <translation>👁️ Mostra</translation>
    </message>
    <message>
        <source>🔽 Minimize</source>
        <translation>🔽 Riduci a icona</translation>
    </message>
    <message>
        <source>🙈 Hide</source>
        <translation>🙈 Nascondi</translation>
    </message>
    <message>
        <source>Test Task</source>
        <translation>Attività di prova</translation>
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
        <translation>Personalizzato</translation>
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
        <translation>Variabili di formato disponibili:

[YYYY-MM-DD] - Data (es. 2024-03-15)
[hh-mm-ss] - Ora (es. 14-30-45)
[TaskName] - Nome dell&apos;attività
[Counter] - Contatore progressivo

A un nome file senza [Counter] viene aggiunto alla fine un numero di quattro cifre.

Esempio: [YYYY-MM-DD][hh-mm-ss]_[TaskName]
Risultato: [2024-03-15][14-30-45]_MyTask_0000.mp3</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Senza gruppo</translation>
    </message>
    <message>
        <source>📋 Basic Info</source>
        <translation>📋 Info di base</translation>
    </message>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ Parametri del programma</translation>
    </message>
    <message>
        <source>💾 Output</source>
        <translation>💾 Output</translation>
    </message>
    <message>
        <source>🚀 Before Start</source>
        <translation>🚀 Prima dell&apos;avvio</translation>
    </message>
    <message>
        <source>⏰ Start Target Program</source>
        <translation>⏰ Avvio programma</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop</source>
        <translation>⏹️ Arresto automatico</translation>
    </message>
    <message>
        <source>🏁 After Stop</source>
        <translation>🏁 Dopo l&apos;arresto</translation>
    </message>
    <message>
        <source>🖥️ Display</source>
        <translation>🖥️ Visualizzazione</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>INATTIVA</translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation>Seleziona programma</translation>
    </message>
    <message>
        <source>Select Program to Monitor</source>
        <translation>Seleziona il programma da monitorare</translation>
    </message>
    <message>
        <source>Select Folder to Monitor</source>
        <translation>Seleziona la cartella da monitorare</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Seleziona la cartella di output</translation>
    </message>
    <message>
        <source>File Name Pattern Help</source>
        <translation>Guida allo schema del nome file</translation>
    </message>
    <message>
        <source>Critical Error!</source>
        <translation>Errore critico!</translation>
    </message>
    <message>
        <source>Task type mismatch!</source>
        <translation>Tipo di attività non corrispondente!</translation>
    </message>
    <message>
        <source>Task type not accepted!</source>
        <translation>Tipo di attività non accettato!</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Errore di convalida</translation>
    </message>
    <message>
        <source>Task name is required.</source>
        <translation>Il nome dell&apos;attività è obbligatorio.</translation>
    </message>
    <message>
        <source>Program name is required.</source>
        <translation>Il nome del programma è obbligatorio.</translation>
    </message>
    <message>
        <source>Target program is required.</source>
        <translation>Il programma di destinazione è obbligatorio.</translation>
    </message>
    <message>
        <source>Task type is required.</source>
        <translation>Il tipo di attività è obbligatorio.</translation>
    </message>
    <message>
        <source>Specified date/time must be in the future.</source>
        <translation>La data/ora specificata deve essere nel futuro.</translation>
    </message>
    <message>
        <source>At least one weekday must be selected for EveryWeek mode.</source>
        <translation>Per la modalità Ogni settimana occorre selezionare almeno un giorno.</translation>
    </message>
    <message>
        <source>Monitor program is required for monitorApp mode.</source>
        <translation>Per la modalità Monitora app è obbligatorio indicare il programma da monitorare.</translation>
    </message>
    <message>
        <source>Monitor folder path is required for monitorFolder mode.</source>
        <translation>Per la modalità Monitora cartella è obbligatorio il percorso della cartella da monitorare.</translation>
    </message>
    <message>
        <source>File extensions are required for monitorFolder mode.</source>
        <translation>Per la modalità Monitora cartella sono obbligatorie le estensioni dei file.</translation>
    </message>
    <message>
        <source>Stop time must be in the future.</source>
        <translation>L&apos;ora di arresto deve essere nel futuro.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Errore di connessione</translation>
    </message>
    <message>
        <source>Not connected to daemon. Please connect first.</source>
        <translation>Non connesso al servizio. Connettiti prima.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Operazione riuscita</translation>
    </message>
    <message>
        <source>Task created successfully.</source>
        <translation>Attività creata correttamente.</translation>
    </message>
    <message>
        <source>Task updated successfully.</source>
        <translation>Attività aggiornata correttamente.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Failed to save task. reason : </source>
        <translation>Impossibile salvare l&apos;attività. Motivo: </translation>
    </message>
    <message>
        <source>Programs (*)</source>
        <translation>Programmi (*)</translation>
    </message>
    <message numerus="yes">
        <source> second(s)</source>
        <translation>
            <numerusform> secondo</numerusform>
            <numerusform> secondi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> minute(s)</source>
        <translation>
            <numerusform> minuto</numerusform>
            <numerusform> minuti</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>lun</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>mar</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>mer</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>gio</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>ven</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>sab</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>dom</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskTableWidget</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n attività</numerusform>
            <numerusform>%n attività</numerusform>
        </translation>
    </message>
</context>
</TS>
