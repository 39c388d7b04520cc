<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>MCsMainWindow</name>
    <message>
        <source>Vasko Tallowick</source>
        <translation>Vasko Tallowick</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Task: </source>
        <translation>Aufgabe: </translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Tasks: 0</source>
        <translation>Aufgaben: 0</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>Aktivitätsprotokoll:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Next Run</source>
        <translation>Nächste Ausführung</translation>
    </message>
    <message>
        <source>Last Run Status</source>
        <translation>Status der letzten Ausführung</translation>
    </message>
    <message>
        <source>Note: To run the program, stay signed in to your account and make sure your computer is set not to lock automatically.</source>
        <translation>Hinweis: Damit das Programm läuft, bleiben Sie in Ihrem Konto angemeldet und stellen Sie sicher, dass Ihr Computer nicht automatisch sperrt.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Manages the scheduled tasks of one task type.</source>
        <translation>Verwaltet die geplanten Aufgaben eines Aufgabentyps.</translation>
    </message>
    <message>
        <source>task type</source>
        <translation>Aufgabentyp</translation>
    </message>
    <message>
        <source>language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Program display name</source>
        <translation>Anzeigename des Programms</translation>
    </message>
    <message>
        <source>Program executable path</source>
        <translation>Pfad der ausführbaren Programmdatei</translation>
    </message>
    <message>
        <source>Program parameter json path</source>
        <translation>Pfad der JSON-Datei mit den Programmparametern</translation>
    </message>
    <message>
        <source>program name</source>
        <translation>Programmname</translation>
    </message>
    <message>
        <source>program path</source>
        <translation>Programmpfad</translation>
    </message>
    <message>
        <source>Missing required arguments: %1</source>
        <translation>Erforderliche Argumente fehlen: %1</translation>
    </message>
    <message>
        <source>task type error!</source>
        <translation>Fehler beim Aufgabentyp!</translation>
    </message>
    <message>
        <source>Program parameter JSON file not found!</source>
        <translation>JSON-Datei mit den Programmparametern nicht gefunden!</translation>
    </message>
    <message>
        <source>Failed to open program parameter JSON file!</source>
        <translation>JSON-Datei mit den Programmparametern konnte nicht geöffnet werden!</translation>
    </message>
    <message>
        <source>Program parameter JSON file is empty!</source>
        <translation>JSON-Datei mit den Programmparametern ist leer!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Program parameter JSON file is too large!</source>
        <translation>Die JSON-Datei der Programmparameter ist zu groß!</translation>
    </message>
    <message>
        <source>it is not valid JSON (%1)</source>
        <translation>sie ist kein gültiges JSON (%1)</translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation>sie ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>der Wert von „%1“ ist weder ein Text noch eine Zahl noch wahr oder falsch</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>der Standardwert von „%1“ ist weder ein Text noch eine Zahl noch wahr oder falsch</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot; are not a list of texts</source>
        <translation>die Optionen von „%1“ sind keine Liste von Texten</translation>
    </message>
    <message>
        <source>The program parameter file is not used, so the task dialogs offer the task type&apos;s own defaults: %1</source>
        <translation>Die Programmparameterdatei wird nicht verwendet; die Aufgabendialoge bieten daher die eigenen Standardwerte des Aufgabentyps an: %1</translation>
    </message>
    <message>
        <source>Program parameters</source>
        <translation>Programmparameter</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot;</source>
        <translation>der Standardwert von „%1“</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot;</source>
        <translation>die Optionen von „%1“</translation>
    </message>
    <message>
        <source>The task dialogs use only part of the program parameter file.

Used: %1

Not used: %2</source>
        <translation>Die Aufgabendialoge verwenden die Programmparameterdatei nur zum Teil.

Verwendet: %1

Nicht verwendet: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>All Types</source>
        <translation>Alle Typen</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsDynamicFormWidget</name>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ Programmparameter</translation>
    </message>
    <message>
        <source>Audio Source</source>
        <translation>Audioquelle</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Audio-Bitrate</translation>
    </message>
    <message>
        <source>Audio Sample Rate</source>
        <translation>Audio-Abtastrate</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>Enable VBR if supported</source>
        <translation>VBR aktivieren, falls unterstützt</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>Screen Index</source>
        <translation>Bildschirmnummer</translation>
    </message>
    <message>
        <source>Capture Audio</source>
        <translation>Audio aufnehmen</translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation>Videoqualität</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>Bildrate (FPS)</translation>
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
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Enable All Tasks</source>
        <translation>Alle Aufgaben aktivieren</translation>
    </message>
    <message>
        <source>Disable All Tasks</source>
        <translation>Alle Aufgaben deaktivieren</translation>
    </message>
    <message>
        <source>Trigger All Tasks</source>
        <translation>Alle Aufgaben auslösen</translation>
    </message>
    <message>
        <source>Delete All Tasks</source>
        <translation>Alle Aufgaben löschen</translation>
    </message>
    <message>
        <source>Connecting to scheduler service...</source>
        <translation>Verbindung zum Planerdienst wird hergestellt...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbindung wird hergestellt</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting to scheduler service...</source>
        <translation>Verbindung verloren. Verbindung zum Planerdienst wird wiederhergestellt...</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>Verbindung verloren</translation>
    </message>
    <message>
        <source>Connecting to scheduler service (attempt %1 of %2)...</source>
        <translation>Verbindung zum Planerdienst wird hergestellt (Versuch %1 von %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to the scheduler service because multiple manager instances are running. Please close the other scheduler managers first.</source>
        <translation>Keine Verbindung zum Planerdienst möglich, da mehrere Manager-Instanzen laufen. Bitte schließen Sie zuerst die anderen Zeitplan-Manager.</translation>
    </message>
    <message>
        <source>connected to deamon failed! (attempt %1 of %2) reason = </source>
        <translation>Verbindung zum Dienst fehlgeschlagen! (Versuch %1 von %2) Grund = </translation>
    </message>
    <message>
        <source>[WARN] Initial connection failed, attempting to start service...</source>
        <translation>[WARN] Erste Verbindung fehlgeschlagen, Dienst wird gestartet...</translation>
    </message>
    <message>
        <source>Scheduler service is installed but failed to start.

Please check system logs or reinstall the service.</source>
        <translation>Der Planerdienst ist installiert, konnte aber nicht gestartet werden.

Bitte prüfen Sie die Systemprotokolle oder installieren Sie den Dienst neu.</translation>
    </message>
    <message>
        <source>Scheduler service is not installed.

Please reinstall the service and restart the application.</source>
        <translation>Der Planerdienst ist nicht installiert.

Bitte installieren Sie den Dienst neu und starten Sie die Anwendung neu.</translation>
    </message>
    <message>
        <source>Waiting for service to start...</source>
        <translation>Warten auf den Start des Dienstes...</translation>
    </message>
    <message>
        <source>Reconnecting to scheduler service (attempt %1 of %2)...</source>
        <translation>Verbindung zum Planerdienst wird wiederhergestellt (Versuch %1 von %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to scheduler service after multiple attempts.

Please ensure the service is running correctly and try again.</source>
        <translation>Nach mehreren Versuchen konnte keine Verbindung zum Planerdienst hergestellt werden.

Bitte stellen Sie sicher, dass der Dienst korrekt läuft, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Service Error</source>
        <translation>Dienstfehler</translation>
    </message>
    <message>
        <source>The scheduler service is not running and cannot be started: no service manager is available for this user.
%1

Start the scheduler service (%2) and press Retry, or close the application.</source>
        <translation>Der Planerdienst läuft nicht und kann nicht gestartet werden: Für diesen Benutzer ist keine Dienstverwaltung verfügbar.
%1

Starten Sie den Planerdienst (%2) und klicken Sie auf Wiederholen, oder schließen Sie die Anwendung.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>[WARN] Connection lost, attempting to reconnect...</source>
        <translation>[WARN] Verbindung verloren, Verbindung wird wiederhergestellt...</translation>
    </message>
    <message>
        <source>[INFO] Reconnection attempt %1 of %2...</source>
        <translation>[INFO] Wiederverbindungsversuch %1 von %2...</translation>
    </message>
    <message>
        <source>Reconnecting (%1/%2)...</source>
        <translation>Neuer Verbindungsversuch (%1/%2)...</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting...
Attempt %1 of %2</source>
        <translation>Verbindung verloren. Verbindung wird wiederhergestellt...
Versuch %1 von %2</translation>
    </message>
    <message>
        <source>Connection to scheduler service was lost and could not be restored.

The application will now close.</source>
        <translation>Die Verbindung zum Planerdienst ist verloren gegangen und konnte nicht wiederhergestellt werden.

Die Anwendung wird jetzt beendet.</translation>
    </message>
    <message>
        <source>Not scheduled</source>
        <translation>Nicht geplant</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>%1s left</source>
        <translation>noch %1 s</translation>
    </message>
    <message>
        <source>%1m %2s left</source>
        <translation>noch %1 min %2 s</translation>
    </message>
    <message>
        <source>%1h %2m left</source>
        <translation>noch %1 h %2 min</translation>
    </message>
    <message>
        <source>%1d %2h left</source>
        <translation>noch %1 d %2 h</translation>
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
        <source>Timeout</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Ausstehend</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Tasks: %1</source>
        <translation>Aufgaben: %1</translation>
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
        <translation>Keine Auswahl</translation>
    </message>
    <message>
        <source>Please select a task to edit.</source>
        <translation>Bitte wählen Sie eine Aufgabe zum Bearbeiten aus.</translation>
    </message>
    <message>
        <source>Please select a task to delete.</source>
        <translation>Bitte wählen Sie eine Aufgabe zum Löschen aus.</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete task &apos;%1&apos;?</source>
        <translation>Möchten Sie die Aufgabe &apos;%1&apos; wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete Error</source>
        <translation>Fehler beim Löschen</translation>
    </message>
    <message>
        <source>Failed to delete task.</source>
        <translation>Die Aufgabe konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Please select a task to trigger.</source>
        <translation>Bitte wählen Sie eine Aufgabe zum Auslösen aus.</translation>
    </message>
    <message>
        <source>Trigger Error</source>
        <translation>Fehler beim Auslösen</translation>
    </message>
    <message>
        <source>Failed to trigger task.</source>
        <translation>Die Aufgabe konnte nicht ausgelöst werden.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; is queued: it runs when the running task of its type has ended.</source>
        <translation>Aufgabe &apos;%1&apos; ist eingereiht: Sie startet, sobald die laufende Aufgabe ihres Typs beendet ist.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; started.</source>
        <translation>Aufgabe &apos;%1&apos; gestartet.</translation>
    </message>
    <message>
        <source>Toggle Error</source>
        <translation>Fehler beim Umschalten</translation>
    </message>
    <message>
        <source>Failed to toggle task status.</source>
        <translation>Der Aufgabenstatus konnte nicht umgeschaltet werden.</translation>
    </message>
    <message>
        <source>Task Runs</source>
        <translation>Aufgabenausführungen</translation>
    </message>
    <message>
        <source>Task runs view not yet implemented.</source>
        <translation>Die Ansicht der Aufgabenausführungen ist noch nicht verfügbar.</translation>
    </message>
    <message>
        <source>Task Logs</source>
        <translation>Aufgabenprotokolle</translation>
    </message>
    <message>
        <source>Task logs view not yet implemented.</source>
        <translation>Die Ansicht der Aufgabenprotokolle ist noch nicht verfügbar.</translation>
    </message>
    <message>
        <source>Export Logs</source>
        <translation>Protokolle exportieren</translation>
    </message>
    <message>
        <source>Log export not yet implemented.</source>
        <translation>Der Protokollexport ist noch nicht verfügbar.</translation>
    </message>
    <message>
        <source>Please select a group to edit.</source>
        <translation>Bitte wählen Sie eine Gruppe zum Bearbeiten aus.</translation>
    </message>
    <message>
        <source>Cannot Edit</source>
        <translation>Bearbeiten nicht möglich</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be edited.</source>
        <translation>Die Gruppe &apos;Ohne Gruppe&apos; kann nicht bearbeitet werden.</translation>
    </message>
    <message>
        <source>Please select a group to delete.</source>
        <translation>Bitte wählen Sie eine Gruppe zum Löschen aus.</translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation>Löschen nicht möglich</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be deleted.</source>
        <translation>Die Gruppe &apos;Ohne Gruppe&apos; kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete group &apos;%1&apos;?
Tasks in this group will be moved to &apos;Ungrouped&apos;.</source>
        <translation>Möchten Sie die Gruppe &apos;%1&apos; wirklich löschen?
Die Aufgaben dieser Gruppe werden nach &apos;Ohne Gruppe&apos; verschoben.</translation>
    </message>
    <message>
        <source>Failed to delete group.</source>
        <translation>Die Gruppe konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Select Type</source>
        <translation>Typ auswählen</translation>
    </message>
    <message>
        <source>Please select a specific task type from the filter before creating a group.</source>
        <translation>Bitte wählen Sie im Filter einen bestimmten Aufgabentyp aus, bevor Sie eine Gruppe anlegen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Failed to enable all tasks in group.</source>
        <translation>Die Aufgaben der Gruppe konnten nicht aktiviert werden.</translation>
    </message>
    <message>
        <source>Failed to disable all tasks in group.</source>
        <translation>Die Aufgaben der Gruppe konnten nicht deaktiviert werden.</translation>
    </message>
    <message>
        <source>Failed to trigger all tasks in group.</source>
        <translation>Die Aufgaben der Gruppe konnten nicht ausgelöst werden.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all tasks in this group?</source>
        <translation>Möchten Sie wirklich alle Aufgaben dieser Gruppe löschen?</translation>
    </message>
    <message>
        <source>Failed to delete all tasks in group.</source>
        <translation>Die Aufgaben der Gruppe konnten nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Failed to move task to group &apos;%1&apos;.</source>
        <translation>Die Aufgabe konnte nicht in die Gruppe &apos;%1&apos; verschoben werden.</translation>
    </message>
    <message>
        <source>Failed to move task to group.</source>
        <translation>Die Aufgabe konnte nicht in die Gruppe verschoben werden.</translation>
    </message>
    <message>
        <source>No Tasks Found</source>
        <translation>Keine Aufgaben gefunden</translation>
    </message>
    <message>
        <source>No scheduled tasks were found.

Would you like to create one now?</source>
        <translation>Es wurden keine geplanten Aufgaben gefunden.

Möchten Sie jetzt eine erstellen?</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; created</source>
        <translation>Aufgabe &apos;%1&apos; erstellt</translation>
    </message>
    <message>
        <source> (schedule: %1)</source>
        <translation> (Zeitplan: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; updated</source>
        <translation>Aufgabe &apos;%1&apos; aktualisiert</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; deleted</source>
        <translation>Aufgabe &apos;%1&apos; gelöscht</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; enabled</source>
        <translation>Aufgabe &apos;%1&apos; aktiviert</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; disabled</source>
        <translation>Aufgabe &apos;%1&apos; deaktiviert</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution started</source>
        <translation>Ausführung der Aufgabe &apos;%1&apos; gestartet</translation>
    </message>
    <message>
        <source> (run: %1)</source>
        <translation> (Lauf: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; completed successfully</source>
        <translation>Aufgabe &apos;%1&apos; erfolgreich abgeschlossen</translation>
    </message>
    <message>
        <source> (exit: %1)</source>
        <translation> (Exitcode: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution failed</source>
        <translation>Ausführung der Aufgabe &apos;%1&apos; fehlgeschlagen</translation>
    </message>
    <message>
        <source> - %1</source>
        <translation> - %1</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution timed out</source>
        <translation>Zeitüberschreitung bei der Ausführung der Aufgabe &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution cancelled</source>
        <translation>Ausführung der Aufgabe &apos;%1&apos; abgebrochen</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: completed successfully</source>
        <translation>Späte Meldung zur Aufgabe &apos;%1&apos;: erfolgreich abgeschlossen</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution failed</source>
        <translation>Späte Meldung zur Aufgabe &apos;%1&apos;: Ausführung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution timed out</source>
        <translation>Späte Meldung zur Aufgabe &apos;%1&apos;: Zeitüberschreitung bei der Ausführung</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution cancelled</source>
        <translation>Späte Meldung zur Aufgabe &apos;%1&apos;: Ausführung abgebrochen</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: %2</source>
        <translation>Späte Meldung zur Aufgabe &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; created</source>
        <translation>Gruppe &apos;%1&apos; erstellt</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; updated</source>
        <translation>Gruppe &apos;%1&apos; aktualisiert</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; deleted</source>
        <translation>Gruppe &apos;%1&apos; gelöscht</translation>
    </message>
    <message>
        <source>%1 on &apos;%2&apos;</source>
        <translation>%1 bei &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Cannot refresh audit log because not connected to the service.</source>
        <translation>Das Aktivitätsprotokoll kann nicht aktualisiert werden, da keine Verbindung zum Dienst besteht.</translation>
    </message>
    <message>
        <source>Specified Time</source>
        <translation>Zu festgelegter Zeit</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Monitor App</source>
        <translation>Programm überwachen</translation>
    </message>
    <message>
        <source>Monitor Folder</source>
        <translation>Ordner überwachen</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Ohne Gruppe</translation>
    </message>
    <message numerus="yes">
        <source>Failed to move %n task(s) to group &apos;%1&apos;.</source>
        <translation>
            <numerusform>%n Aufgabe konnte nicht in die Gruppe &apos;%1&apos; verschoben werden.</numerusform>
            <numerusform>%n Aufgaben konnten nicht in die Gruppe &apos;%1&apos; verschoben werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>the service is busy with a database backup or restore</source>
        <translation>der Dienst ist mit einer Sicherung oder Wiederherstellung der Datenbank beschäftigt</translation>
    </message>
    <message>
        <source>the service did not answer in time</source>
        <translation>der Dienst hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>Task list not refreshed: %1</source>
        <translation>Aufgabenliste nicht aktualisiert: %1</translation>
    </message>
    <message>
        <source>Group list not refreshed: %1</source>
        <translation>Gruppenliste nicht aktualisiert: %1</translation>
    </message>
    <message>
        <source>Activity log not refreshed: %1</source>
        <translation>Aktivitätsprotokoll nicht aktualisiert: %1</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskDialog</name>
    <message>
        <source>Create Task</source>
        <translation>Aufgabe erstellen</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Aufgabe bearbeiten</translation>
    </message>
    <message>
        <source>Task Status : </source>
        <translation>Aufgabenstatus: </translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>📋 Basic Information</source>
        <translation>📋 Allgemeine Informationen</translation>
    </message>
    <message>
        <source>Task Name (*):</source>
        <translation>Aufgabenname (*):</translation>
    </message>
    <message>
        <source>Program Name (*):</source>
        <translation>Programmname (*):</translation>
    </message>
    <message>
        <source>Target Program (*):</source>
        <translation>Zielprogramm (*):</translation>
    </message>
    <message>
        <source>Task Type (*):</source>
        <translation>Aufgabentyp (*):</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Gruppe:</translation>
    </message>
    <message>
        <source>💾 Output Settings</source>
        <translation>💾 Ausgabeeinstellungen</translation>
    </message>
    <message>
        <source>Use Default Output</source>
        <translation>Standardausgabe verwenden</translation>
    </message>
    <message>
        <source>Custom Output</source>
        <translation>Eigene Ausgabe</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Custom Folder:</source>
        <translation>Eigener Ordner:</translation>
    </message>
    <message>
        <source>File Name Pattern:</source>
        <translation>Dateinamenmuster:</translation>
    </message>
    <message>
        <source>🚀 Action Before Auto Start</source>
        <translation>🚀 Aktion vor dem automatischen Start</translation>
    </message>
    <message>
        <source>Run Program:</source>
        <translation>Programm ausführen:</translation>
    </message>
    <message>
        <source>e.g., </source>
        <translation>z. B. </translation>
    </message>
    <message>
        <source>Open URL:</source>
        <translation>URL öffnen:</translation>
    </message>
    <message>
        <source>After completing the above steps, wait for a while for the data or page to load completely :</source>
        <translation>Nach den obigen Schritten eine Weile warten, bis Daten oder Seite vollständig geladen sind:</translation>
    </message>
    <message>
        <source>Wait for :</source>
        <translation>Warten:</translation>
    </message>
    <message>
        <source>⏰ Start Target Program On</source>
        <translation>⏰ Zielprogramm starten</translation>
    </message>
    <message>
        <source>📅 Specified Time</source>
        <translation>📅 Zu festgelegter Zeit</translation>
    </message>
    <message>
        <source>🔁 Every Day</source>
        <translation>🔁 Täglich</translation>
    </message>
    <message>
        <source>📆 Every Week</source>
        <translation>📆 Wöchentlich</translation>
    </message>
    <message>
        <source>🖥️ Monitor App</source>
        <translation>🖥️ Programm überwachen</translation>
    </message>
    <message>
        <source>📁 Monitor Folder</source>
        <translation>📁 Ordner überwachen</translation>
    </message>
    <message>
        <source>Specified Date/Time(*):</source>
        <translation>Datum/Uhrzeit (*):</translation>
    </message>
    <message>
        <source>Daily Time (HH:MM:SS) *:</source>
        <translation>Tägliche Uhrzeit (HH:MM:SS) *:</translation>
    </message>
    <message>
        <source>Select Days (*):</source>
        <translation>Tage auswählen (*):</translation>
    </message>
    <message>
        <source>Weekly Time (HH:MM:SS) *:</source>
        <translation>Wöchentliche Uhrzeit (HH:MM:SS) *:</translation>
    </message>
    <message>
        <source>Monitor Program (*):</source>
        <translation>Überwachtes Programm (*):</translation>
    </message>
    <message>
        <source>Monitor Folder (*):</source>
        <translation>Überwachter Ordner (*):</translation>
    </message>
    <message>
        <source>e.g., .mp4,.avi,.mkv</source>
        <translation>z. B. .mp4,.avi,.mkv</translation>
    </message>
    <message>
        <source>File Extensions (*):</source>
        <translation>Dateiendungen (*):</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop Condition</source>
        <translation>⏹️ Automatische Stoppbedingung</translation>
    </message>
    <message>
        <source>🚫 None</source>
        <translation>🚫 Keine</translation>
    </message>
    <message>
        <source>⏱️ By Duration</source>
        <translation>⏱️ Nach Dauer</translation>
    </message>
    <message>
        <source>💾 By File Size</source>
        <translation>💾 Nach Dateigröße</translation>
    </message>
    <message>
        <source>🕐 At Time</source>
        <translation>🕐 Zu Uhrzeit</translation>
    </message>
    <message>
        <source>Duration (*):</source>
        <translation>Dauer (*):</translation>
    </message>
    <message>
        <source>Task File(s) Size (*):</source>
        <translation>Größe der Aufgabendatei(en) (*):</translation>
    </message>
    <message>
        <source>Stop At Time (*):</source>
        <translation>Stoppen um (*):</translation>
    </message>
    <message>
        <source>🏁 Action After Auto Stop</source>
        <translation>🏁 Aktion nach automatischem Stopp</translation>
    </message>
    <message>
        <source>❌ Close Program</source>
        <translation>❌ Programm schließen</translation>
    </message>
    <message>
        <source>🔌 Shutdown Computer</source>
        <translation>🔌 Computer herunterfahren</translation>
    </message>
    <message>
        <source>🖥️ Display Mode</source>
        <translation>🖥️ Anzeigemodus</translation>
    </message>
    <message>
        <source>👁️ Show</source>
        <translation>👁️ Anzeigen</translation>
    </message>
    <message>
        <source>🔽 Minimize</source>
        <translation>🔽 Minimieren</translation>
    </message>
    <message>
        <source>🙈 Hide</source>
        <translation>🙈 Ausblenden</translation>
    </message>
    <message>
        <source>Test Task</source>
        <translation>Testaufgabe</translation>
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
        <translation>Benutzerdefiniert</translation>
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
        <translation>Verfügbare Formatvariablen:

[YYYY-MM-DD] - Datum (z. B. 2024-03-15)
[hh-mm-ss] - Uhrzeit (z. B. 14-30-45)
[TaskName] - Aufgabenname
[Counter] - Fortlaufender Zähler

Ein Dateiname ohne [Counter] erhält am Ende eine vierstellige Nummer.

Beispiel: [YYYY-MM-DD][hh-mm-ss]_[TaskName]
Ergebnis: [2024-03-15][14-30-45]_MyTask_0000.mp3</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Ohne Gruppe</translation>
    </message>
    <message>
        <source>📋 Basic Info</source>
        <translation>📋 Allgemein</translation>
    </message>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ Programmparameter</translation>
    </message>
    <message>
        <source>💾 Output</source>
        <translation>💾 Ausgabe</translation>
    </message>
    <message>
        <source>🚀 Before Start</source>
        <translation>🚀 Vor dem Start</translation>
    </message>
    <message>
        <source>⏰ Start Target Program</source>
        <translation>⏰ Zielprogramm starten</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop</source>
        <translation>⏹️ Automatischer Stopp</translation>
    </message>
    <message>
        <source>🏁 After Stop</source>
        <translation>🏁 Nach dem Stopp</translation>
    </message>
    <message>
        <source>🖥️ Display</source>
        <translation>🖥️ Anzeige</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation>Programm auswählen</translation>
    </message>
    <message>
        <source>Select Program to Monitor</source>
        <translation>Zu überwachendes Programm auswählen</translation>
    </message>
    <message>
        <source>Select Folder to Monitor</source>
        <translation>Zu überwachenden Ordner auswählen</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Ausgabeordner auswählen</translation>
    </message>
    <message>
        <source>File Name Pattern Help</source>
        <translation>Hilfe zum Dateinamenmuster</translation>
    </message>
    <message>
        <source>Critical Error!</source>
        <translation>Kritischer Fehler!</translation>
    </message>
    <message>
        <source>Task type mismatch!</source>
        <translation>Aufgabentyp stimmt nicht überein!</translation>
    </message>
    <message>
        <source>Task type not accepted!</source>
        <translation>Aufgabentyp wird nicht akzeptiert!</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Prüfungsfehler</translation>
    </message>
    <message>
        <source>Task name is required.</source>
        <translation>Ein Aufgabenname ist erforderlich.</translation>
    </message>
    <message>
        <source>Program name is required.</source>
        <translation>Ein Programmname ist erforderlich.</translation>
    </message>
    <message>
        <source>Target program is required.</source>
        <translation>Ein Zielprogramm ist erforderlich.</translation>
    </message>
    <message>
        <source>Task type is required.</source>
        <translation>Ein Aufgabentyp ist erforderlich.</translation>
    </message>
    <message>
        <source>Specified date/time must be in the future.</source>
        <translation>Datum/Uhrzeit muss in der Zukunft liegen.</translation>
    </message>
    <message>
        <source>At least one weekday must be selected for EveryWeek mode.</source>
        <translation>Für den Modus &quot;Wöchentlich&quot; muss mindestens ein Wochentag ausgewählt sein.</translation>
    </message>
    <message>
        <source>Monitor program is required for monitorApp mode.</source>
        <translation>Für den Modus &quot;Programm überwachen&quot; ist ein zu überwachendes Programm erforderlich.</translation>
    </message>
    <message>
        <source>Monitor folder path is required for monitorFolder mode.</source>
        <translation>Für den Modus &quot;Ordner überwachen&quot; ist ein Ordnerpfad erforderlich.</translation>
    </message>
    <message>
        <source>File extensions are required for monitorFolder mode.</source>
        <translation>Für den Modus &quot;Ordner überwachen&quot; sind Dateiendungen erforderlich.</translation>
    </message>
    <message>
        <source>Stop time must be in the future.</source>
        <translation>Die Stoppzeit muss in der Zukunft liegen.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>Not connected to daemon. Please connect first.</source>
        <translation>Keine Verbindung zum Dienst. Bitte stellen Sie zuerst eine Verbindung her.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Task created successfully.</source>
        <translation>Aufgabe erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>Task updated successfully.</source>
        <translation>Aufgabe erfolgreich aktualisiert.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Failed to save task. reason : </source>
        <translation>Aufgabe konnte nicht gespeichert werden. Grund: </translation>
    </message>
    <message>
        <source>Programs (*)</source>
        <translation>Programme (*)</translation>
    </message>
    <message numerus="yes">
        <source> second(s)</source>
        <translation>
            <numerusform> Sekunde</numerusform>
            <numerusform> Sekunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> minute(s)</source>
        <translation>
            <numerusform> Minute</numerusform>
            <numerusform> Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskTableWidget</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n Aufgabe</numerusform>
            <numerusform>%n Aufgaben</numerusform>
        </translation>
    </message>
</context>
</TS>
