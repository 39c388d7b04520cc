<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>MCsMainWindow</name>
    <message>
        <source>Vasko Tallowick</source>
        <translation>Vasko Tallowick</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Task: </source>
        <translation>Tarea: </translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
    <message>
        <source>Tasks: 0</source>
        <translation>Tareas: 0</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>Registro de actividad:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Next Run</source>
        <translation>Próxima ejecución</translation>
    </message>
    <message>
        <source>Last Run Status</source>
        <translation>Estado de la última ejecución</translation>
    </message>
    <message>
        <source>Note: To run the program, stay signed in to your account and make sure your computer is set not to lock automatically.</source>
        <translation>Nota: Para ejecutar el programa, mantenga abierta la sesión de su cuenta y asegúrese de que el equipo no se bloquee automáticamente.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Manages the scheduled tasks of one task type.</source>
        <translation>Gestiona las tareas programadas de un tipo de tarea.</translation>
    </message>
    <message>
        <source>task type</source>
        <translation>tipo de tarea</translation>
    </message>
    <message>
        <source>language</source>
        <translation>idioma</translation>
    </message>
    <message>
        <source>Program display name</source>
        <translation>Nombre visible del programa</translation>
    </message>
    <message>
        <source>Program executable path</source>
        <translation>Ruta del ejecutable del programa</translation>
    </message>
    <message>
        <source>Program parameter json path</source>
        <translation>Ruta del archivo JSON de parámetros del programa</translation>
    </message>
    <message>
        <source>program name</source>
        <translation>nombre del programa</translation>
    </message>
    <message>
        <source>program path</source>
        <translation>ruta del programa</translation>
    </message>
    <message>
        <source>Missing required arguments: %1</source>
        <translation>Faltan argumentos obligatorios: %1</translation>
    </message>
    <message>
        <source>task type error!</source>
        <translation>¡Error en el tipo de tarea!</translation>
    </message>
    <message>
        <source>Program parameter JSON file not found!</source>
        <translation>¡No se encontró el archivo JSON de parámetros del programa!</translation>
    </message>
    <message>
        <source>Failed to open program parameter JSON file!</source>
        <translation>¡No se pudo abrir el archivo JSON de parámetros del programa!</translation>
    </message>
    <message>
        <source>Program parameter JSON file is empty!</source>
        <translation>¡El archivo JSON de parámetros del programa está vacío!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Program parameter JSON file is too large!</source>
        <translation>¡El archivo JSON de parámetros del programa es demasiado grande!</translation>
    </message>
    <message>
        <source>it is not valid JSON (%1)</source>
        <translation>no es JSON válido (%1)</translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation>no es un objeto JSON</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>el valor de «%1» no es un texto, ni un número, ni verdadero o falso</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>el valor predeterminado de «%1» no es un texto, ni un número, ni verdadero o falso</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot; are not a list of texts</source>
        <translation>las opciones de «%1» no son una lista de textos</translation>
    </message>
    <message>
        <source>The program parameter file is not used, so the task dialogs offer the task type&apos;s own defaults: %1</source>
        <translation>No se usa el archivo de parámetros del programa, así que los diálogos de tareas ofrecen los valores predeterminados del propio tipo de tarea: %1</translation>
    </message>
    <message>
        <source>Program parameters</source>
        <translation>Parámetros del programa</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot;</source>
        <translation>el valor predeterminado de «%1»</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot;</source>
        <translation>las opciones de «%1»</translation>
    </message>
    <message>
        <source>The task dialogs use only part of the program parameter file.

Used: %1

Not used: %2</source>
        <translation>Los diálogos de tareas solo usan una parte del archivo de parámetros del programa.

Se usa: %1

No se usa: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>All Types</source>
        <translation>Todos los tipos</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsDynamicFormWidget</name>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ Parámetros del programa</translation>
    </message>
    <message>
        <source>Audio Source</source>
        <translation>Fuente de audio</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Tasa de bits de audio</translation>
    </message>
    <message>
        <source>Audio Sample Rate</source>
        <translation>Frecuencia de muestreo de audio</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canales</translation>
    </message>
    <message>
        <source>Enable VBR if supported</source>
        <translation>Activar VBR si es compatible</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>Screen Index</source>
        <translation>Índice de pantalla</translation>
    </message>
    <message>
        <source>Capture Audio</source>
        <translation>Capturar audio</translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation>Calidad de vídeo</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>Velocidad de fotogramas (FPS)</translation>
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
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Enable All Tasks</source>
        <translation>Activar todas las tareas</translation>
    </message>
    <message>
        <source>Disable All Tasks</source>
        <translation>Desactivar todas las tareas</translation>
    </message>
    <message>
        <source>Trigger All Tasks</source>
        <translation>Ejecutar todas las tareas</translation>
    </message>
    <message>
        <source>Delete All Tasks</source>
        <translation>Eliminar todas las tareas</translation>
    </message>
    <message>
        <source>Connecting to scheduler service...</source>
        <translation>Conectando con el servicio de programación...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Conectando</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting to scheduler service...</source>
        <translation>Conexión perdida. Reconectando con el servicio de programación...</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>Conexión perdida</translation>
    </message>
    <message>
        <source>Connecting to scheduler service (attempt %1 of %2)...</source>
        <translation>Conectando con el servicio de programación (intento %1 de %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to the scheduler service because multiple manager instances are running. Please close the other scheduler managers first.</source>
        <translation>No se puede conectar con el servicio de programación porque hay varias instancias del gestor en ejecución. Cierre primero los demás gestores de programación.</translation>
    </message>
    <message>
        <source>connected to deamon failed! (attempt %1 of %2) reason = </source>
        <translation>¡Error al conectar con el servicio! (intento %1 de %2) motivo = </translation>
    </message>
    <message>
        <source>[WARN] Initial connection failed, attempting to start service...</source>
        <translation>[WARN] Falló la conexión inicial, intentando iniciar el servicio...</translation>
    </message>
    <message>
        <source>Scheduler service is installed but failed to start.

Please check system logs or reinstall the service.</source>
        <translation>El servicio de programación está instalado, pero no se pudo iniciar.

Revise los registros del sistema o reinstale el servicio.</translation>
    </message>
    <message>
        <source>Scheduler service is not installed.

Please reinstall the service and restart the application.</source>
        <translation>El servicio de programación no está instalado.

Reinstale el servicio y reinicie la aplicación.</translation>
    </message>
    <message>
        <source>Waiting for service to start...</source>
        <translation>Esperando a que se inicie el servicio...</translation>
    </message>
    <message>
        <source>Reconnecting to scheduler service (attempt %1 of %2)...</source>
        <translation>Reconectando con el servicio de programación (intento %1 de %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to scheduler service after multiple attempts.

Please ensure the service is running correctly and try again.</source>
        <translation>No se pudo conectar con el servicio de programación tras varios intentos.

Compruebe que el servicio funciona correctamente e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Service Error</source>
        <translation>Error del servicio</translation>
    </message>
    <message>
        <source>The scheduler service is not running and cannot be started: no service manager is available for this user.
%1

Start the scheduler service (%2) and press Retry, or close the application.</source>
        <translation>El servicio de programación no está en ejecución y no se puede iniciar: no hay ningún gestor de servicios disponible para este usuario.
%1

Inicie el servicio de programación (%2) y pulse Reintentar, o cierre la aplicación.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>[WARN] Connection lost, attempting to reconnect...</source>
        <translation>[WARN] Conexión perdida, intentando reconectar...</translation>
    </message>
    <message>
        <source>[INFO] Reconnection attempt %1 of %2...</source>
        <translation>[INFO] Intento de reconexión %1 de %2...</translation>
    </message>
    <message>
        <source>Reconnecting (%1/%2)...</source>
        <translation>Reconectando (%1/%2)...</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting...
Attempt %1 of %2</source>
        <translation>Conexión perdida. Reconectando...
Intento %1 de %2</translation>
    </message>
    <message>
        <source>Connection to scheduler service was lost and could not be restored.

The application will now close.</source>
        <translation>Se perdió la conexión con el servicio de programación y no se pudo restablecer.

La aplicación se cerrará ahora.</translation>
    </message>
    <message>
        <source>Not scheduled</source>
        <translation>Sin programar</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Vencida</translation>
    </message>
    <message>
        <source>%1s left</source>
        <translation>Quedan %1 s</translation>
    </message>
    <message>
        <source>%1m %2s left</source>
        <translation>Quedan %1 min %2 s</translation>
    </message>
    <message>
        <source>%1h %2m left</source>
        <translation>Quedan %1 h %2 min</translation>
    </message>
    <message>
        <source>%1d %2h left</source>
        <translation>Quedan %1 d %2 h</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Correcta</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fallida</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Tiempo agotado</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En ejecución</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivada</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activada</translation>
    </message>
    <message>
        <source>Tasks: %1</source>
        <translation>Tareas: %1</translation>
    </message>
    <message>
        <source> (in %1)</source>
        <translation> (en %1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>Sin selección</translation>
    </message>
    <message>
        <source>Please select a task to edit.</source>
        <translation>Seleccione una tarea para editar.</translation>
    </message>
    <message>
        <source>Please select a task to delete.</source>
        <translation>Seleccione una tarea para eliminar.</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Confirmar eliminación</translation>
    </message>
    <message>
        <source>Are you sure you want to delete task &apos;%1&apos;?</source>
        <translation>¿Seguro que desea eliminar la tarea &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Delete Error</source>
        <translation>Error al eliminar</translation>
    </message>
    <message>
        <source>Failed to delete task.</source>
        <translation>No se pudo eliminar la tarea.</translation>
    </message>
    <message>
        <source>Please select a task to trigger.</source>
        <translation>Seleccione una tarea para ejecutar.</translation>
    </message>
    <message>
        <source>Trigger Error</source>
        <translation>Error al ejecutar</translation>
    </message>
    <message>
        <source>Failed to trigger task.</source>
        <translation>No se pudo ejecutar la tarea.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; is queued: it runs when the running task of its type has ended.</source>
        <translation>La tarea &apos;%1&apos; está en cola: se ejecutará cuando termine la tarea en curso de su tipo.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; started.</source>
        <translation>Tarea &apos;%1&apos; iniciada.</translation>
    </message>
    <message>
        <source>Toggle Error</source>
        <translation>Error al cambiar el estado</translation>
    </message>
    <message>
        <source>Failed to toggle task status.</source>
        <translation>No se pudo cambiar el estado de la tarea.</translation>
    </message>
    <message>
        <source>Task Runs</source>
        <translation>Ejecuciones de tareas</translation>
    </message>
    <message>
        <source>Task runs view not yet implemented.</source>
        <translation>La vista de ejecuciones de tareas aún no está disponible.</translation>
    </message>
    <message>
        <source>Task Logs</source>
        <translation>Registros de tareas</translation>
    </message>
    <message>
        <source>Task logs view not yet implemented.</source>
        <translation>La vista de registros de tareas aún no está disponible.</translation>
    </message>
    <message>
        <source>Export Logs</source>
        <translation>Exportar registros</translation>
    </message>
    <message>
        <source>Log export not yet implemented.</source>
        <translation>La exportación de registros aún no está disponible.</translation>
    </message>
    <message>
        <source>Please select a group to edit.</source>
        <translation>Seleccione un grupo para editar.</translation>
    </message>
    <message>
        <source>Cannot Edit</source>
        <translation>No se puede editar</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be edited.</source>
        <translation>El grupo &apos;Sin grupo&apos; no se puede editar.</translation>
    </message>
    <message>
        <source>Please select a group to delete.</source>
        <translation>Seleccione un grupo para eliminar.</translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation>No se puede eliminar</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be deleted.</source>
        <translation>El grupo &apos;Sin grupo&apos; no se puede eliminar.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete group &apos;%1&apos;?
Tasks in this group will be moved to &apos;Ungrouped&apos;.</source>
        <translation>¿Seguro que desea eliminar el grupo &apos;%1&apos;?
Las tareas de este grupo se moverán a &apos;Sin grupo&apos;.</translation>
    </message>
    <message>
        <source>Failed to delete group.</source>
        <translation>No se pudo eliminar el grupo.</translation>
    </message>
    <message>
        <source>Select Type</source>
        <translation>Seleccionar tipo</translation>
    </message>
    <message>
        <source>Please select a specific task type from the filter before creating a group.</source>
        <translation>Seleccione un tipo de tarea concreto en el filtro antes de crear un grupo.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Failed to enable all tasks in group.</source>
        <translation>No se pudieron activar todas las tareas del grupo.</translation>
    </message>
    <message>
        <source>Failed to disable all tasks in group.</source>
        <translation>No se pudieron desactivar todas las tareas del grupo.</translation>
    </message>
    <message>
        <source>Failed to trigger all tasks in group.</source>
        <translation>No se pudieron ejecutar todas las tareas del grupo.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all tasks in this group?</source>
        <translation>¿Seguro que desea eliminar todas las tareas de este grupo?</translation>
    </message>
    <message>
        <source>Failed to delete all tasks in group.</source>
        <translation>No se pudieron eliminar todas las tareas del grupo.</translation>
    </message>
    <message>
        <source>Failed to move task to group &apos;%1&apos;.</source>
        <translation>No se pudo mover la tarea al grupo &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Failed to move task to group.</source>
        <translation>No se pudo mover la tarea al grupo.</translation>
    </message>
    <message>
        <source>No Tasks Found</source>
        <translation>No se encontraron tareas</translation>
    </message>
    <message>
        <source>No scheduled tasks were found.

Would you like to create one now?</source>
        <translation>No se encontraron tareas programadas.

¿Desea crear una ahora?</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; created</source>
        <translation>Tarea &apos;%1&apos; creada</translation>
    </message>
    <message>
        <source> (schedule: %1)</source>
        <translation> (programación: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; updated</source>
        <translation>Tarea &apos;%1&apos; actualizada</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; deleted</source>
        <translation>Tarea &apos;%1&apos; eliminada</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; enabled</source>
        <translation>Tarea &apos;%1&apos; activada</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; disabled</source>
        <translation>Tarea &apos;%1&apos; desactivada</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution started</source>
        <translation>Ejecución de la tarea &apos;%1&apos; iniciada</translation>
    </message>
    <message>
        <source> (run: %1)</source>
        <translation> (ejecución: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; completed successfully</source>
        <translation>Tarea &apos;%1&apos; completada correctamente</translation>
    </message>
    <message>
        <source> (exit: %1)</source>
        <translation> (código de salida: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution failed</source>
        <translation>Error en la ejecución de la tarea &apos;%1&apos;</translation>
    </message>
    <message>
        <source> - %1</source>
        <translation> - %1</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution timed out</source>
        <translation>Se agotó el tiempo de ejecución de la tarea &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution cancelled</source>
        <translation>Ejecución de la tarea &apos;%1&apos; cancelada</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: completed successfully</source>
        <translation>Informe tardío de la tarea &apos;%1&apos;: completada correctamente</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution failed</source>
        <translation>Informe tardío de la tarea &apos;%1&apos;: error en la ejecución</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution timed out</source>
        <translation>Informe tardío de la tarea &apos;%1&apos;: se agotó el tiempo de ejecución</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution cancelled</source>
        <translation>Informe tardío de la tarea &apos;%1&apos;: ejecución cancelada</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: %2</source>
        <translation>Informe tardío de la tarea &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; created</source>
        <translation>Grupo &apos;%1&apos; creado</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; updated</source>
        <translation>Grupo &apos;%1&apos; actualizado</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; deleted</source>
        <translation>Grupo &apos;%1&apos; eliminado</translation>
    </message>
    <message>
        <source>%1 on &apos;%2&apos;</source>
        <translation>%1 en &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>No conectado</translation>
    </message>
    <message>
        <source>Cannot refresh audit log because not connected to the service.</source>
        <translation>No se puede actualizar el registro de auditoría porque no hay conexión con el servicio.</translation>
    </message>
    <message>
        <source>Specified Time</source>
        <translation>En fecha y hora concretas</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Cada día</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>Cada semana</translation>
    </message>
    <message>
        <source>Monitor App</source>
        <translation>Supervisar aplicación</translation>
    </message>
    <message>
        <source>Monitor Folder</source>
        <translation>Supervisar carpeta</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Sin grupo</translation>
    </message>
    <message numerus="yes">
        <source>Failed to move %n task(s) to group &apos;%1&apos;.</source>
        <translation>
            <numerusform>No se pudo mover %n tarea al grupo &apos;%1&apos;.</numerusform>
            <numerusform>No se pudieron mover %n tareas al grupo &apos;%1&apos;.</numerusform>
        </translation>
    </message>
    <message>
        <source>the service is busy with a database backup or restore</source>
        <translation>el servicio está ocupado con una copia de seguridad o restauración de la base de datos</translation>
    </message>
    <message>
        <source>the service did not answer in time</source>
        <translation>el servicio no respondió a tiempo</translation>
    </message>
    <message>
        <source>Task list not refreshed: %1</source>
        <translation>Lista de tareas no actualizada: %1</translation>
    </message>
    <message>
        <source>Group list not refreshed: %1</source>
        <translation>Lista de grupos no actualizada: %1</translation>
    </message>
    <message>
        <source>Activity log not refreshed: %1</source>
        <translation>Registro de actividad no actualizado: %1</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskDialog</name>
    <message>
        <source>Create Task</source>
        <translation>Crear tarea</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Editar tarea</translation>
    </message>
    <message>
        <source>Task Status : </source>
        <translation>Estado de la tarea: </translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ACTIVADA</translation>
    </message>
    <message>
        <source>📋 Basic Information</source>
        <translation>📋 Información básica</translation>
    </message>
    <message>
        <source>Task Name (*):</source>
        <translation>Nombre de la tarea (*):</translation>
    </message>
    <message>
        <source>Program Name (*):</source>
        <translation>Nombre del programa (*):</translation>
    </message>
    <message>
        <source>Target Program (*):</source>
        <translation>Programa de destino (*):</translation>
    </message>
    <message>
        <source>Task Type (*):</source>
        <translation>Tipo de tarea (*):</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Grupo:</translation>
    </message>
    <message>
        <source>💾 Output Settings</source>
        <translation>💾 Configuración de salida</translation>
    </message>
    <message>
        <source>Use Default Output</source>
        <translation>Usar salida predeterminada</translation>
    </message>
    <message>
        <source>Custom Output</source>
        <translation>Salida personalizada</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Custom Folder:</source>
        <translation>Carpeta personalizada:</translation>
    </message>
    <message>
        <source>File Name Pattern:</source>
        <translation>Patrón de nombre de archivo:</translation>
    </message>
    <message>
        <source>🚀 Action Before Auto Start</source>
        <translation>🚀 Acción antes del inicio automático</translation>
    </message>
    <message>
        <source>Run Program:</source>
        <translation>Ejecutar programa:</translation>
    </message>
    <message>
        <source>e.g., </source>
        <translation>p. ej., </translation>
    </message>
    <message>
        <source>Open URL:</source>
        <translation>Abrir URL:</translation>
    </message>
    <message>
        <source>After completing the above steps, wait for a while for the data or page to load completely :</source>
        <translation>Tras completar los pasos anteriores, esperar a que los datos o la página terminen de cargarse:</translation>
    </message>
    <message>
        <source>Wait for :</source>
        <translation>Esperar:</translation>
    </message>
    <message>
        <source>⏰ Start Target Program On</source>
        <translation>⏰ Iniciar el programa de destino</translation>
    </message>
    <message>
        <source>📅 Specified Time</source>
        <translation>📅 En fecha y hora concretas</translation>
    </message>
    <message>
        <source>🔁 Every Day</source>
        <translation>🔁 Cada día</translation>
    </message>
    <message>
        <source>📆 Every Week</source>
        <translation>📆 Cada semana</translation>
    </message>
    <message>
        <source>🖥️ Monitor App</source>
        <translation>🖥️ Supervisar aplicación</translation>
    </message>
    <message>
        <source>📁 Monitor Folder</source>
        <translation>📁 Supervisar carpeta</translation>
    </message>
    <message>
        <source>Specified Date/Time(*):</source>
        <translation>Fecha/hora concretas (*):</translation>
    </message>
    <message>
        <source>Daily Time (HH:MM:SS) *:</source>
        <translation>Hora diaria (HH:MM:SS) *:</translation>
    </message>
    <message>
        <source>Select Days (*):</source>
        <translation>Seleccionar días (*):</translation>
    </message>
    <message>
        <source>Weekly Time (HH:MM:SS) *:</source>
        <translation>Hora semanal (HH:MM:SS) *:</translation>
    </message>
    <message>
        <source>Monitor Program (*):</source>
        <translation>Programa supervisado (*):</translation>
    </message>
    <message>
        <source>Monitor Folder (*):</source>
        <translation>Carpeta supervisada (*):</translation>
    </message>
    <message>
        <source>e.g., .mp4,.avi,.mkv</source>
        <translation>p. ej., .mp4,.avi,.mkv</translation>
    </message>
    <message>
        <source>File Extensions (*):</source>
        <translation>Extensiones de archivo (*):</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop Condition</source>
        <translation>⏹️ Condición de detención automática</translation>
    </message>
    <message>
        <source>🚫 None</source>
        <translation>🚫 Ninguna</translation>
    </message>
    <message>
        <source>⏱️ By Duration</source>
        <translation>⏱️ Por duración</translation>
    </message>
    <message>
        <source>💾 By File Size</source>
        <translation>💾 Por tamaño de archivo</translation>
    </message>
    <message>
        <source>🕐 At Time</source>
        <translation>🕐 A una hora</translation>
    </message>
    <message>
        <source>Duration (*):</source>
        <translation>Duración (*):</translation>
    </message>
    <message>
        <source>Task File(s) Size (*):</source>
        <translation>Tamaño de los archivos de la tarea (*):</translation>
    </message>
    <message>
        <source>Stop At Time (*):</source>
        <translation>Detener a las (*):</translation>
    </message>
    <message>
        <source>🏁 Action After Auto Stop</source>
        <translation>🏁 Acción tras la detención automática</translation>
    </message>
    <message>
        <source>❌ Close Program</source>
        <translation>❌ Cerrar el programa</translation>
    </message>
    <message>
        <source>🔌 Shutdown Computer</source>
        <translation>🔌 Apagar el equipo</translation>
    </message>
    <message>
        <source>🖥️ Display Mode</source>
        <translation>🖥️ Modo de visualización</translation>
    </message>
    <message>
        <source>👁️ Show</source>
        <translation>👁️ Mostrar</translation>
    </message>
    <message>
        <source>🔽 Minimize</source>
        <translation>🔽 Minimizar</translation>
    </message>
    <message>
        <source>🙈 Hide</source>
        <translation>🙈 Ocultar</translation>
    </message>
    <message>
        <source>Test Task</source>
        <translation>Tarea de prueba</translation>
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
        <translation>Personalizado</translation>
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
        <translation>Variables de formato disponibles:

[YYYY-MM-DD] - Fecha (p. ej., 2024-03-15)
[hh-mm-ss] - Hora (p. ej., 14-30-45)
[TaskName] - Nombre de la tarea
[Counter] - Contador autoincremental

Un nombre de archivo sin [Counter] recibe al final un número de cuatro cifras.

Ejemplo: [YYYY-MM-DD][hh-mm-ss]_[TaskName]
Resultado: [2024-03-15][14-30-45]_MyTask_0000.mp3</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Sin grupo</translation>
    </message>
    <message>
        <source>📋 Basic Info</source>
        <translation>📋 Información básica</translation>
    </message>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ Parámetros del programa</translation>
    </message>
    <message>
        <source>💾 Output</source>
        <translation>💾 Salida</translation>
    </message>
    <message>
        <source>🚀 Before Start</source>
        <translation>🚀 Antes de iniciar</translation>
    </message>
    <message>
        <source>⏰ Start Target Program</source>
        <translation>⏰ Iniciar programa de destino</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop</source>
        <translation>⏹️ Detención automática</translation>
    </message>
    <message>
        <source>🏁 After Stop</source>
        <translation>🏁 Tras la detención</translation>
    </message>
    <message>
        <source>🖥️ Display</source>
        <translation>🖥️ Visualización</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>DESACTIVADA</translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation>Seleccionar programa</translation>
    </message>
    <message>
        <source>Select Program to Monitor</source>
        <translation>Seleccionar el programa que se va a supervisar</translation>
    </message>
    <message>
        <source>Select Folder to Monitor</source>
        <translation>Seleccionar la carpeta que se va a supervisar</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Seleccionar carpeta de salida</translation>
    </message>
    <message>
        <source>File Name Pattern Help</source>
        <translation>Ayuda del patrón de nombre de archivo</translation>
    </message>
    <message>
        <source>Critical Error!</source>
        <translation>¡Error crítico!</translation>
    </message>
    <message>
        <source>Task type mismatch!</source>
        <translation>¡El tipo de tarea no coincide!</translation>
    </message>
    <message>
        <source>Task type not accepted!</source>
        <translation>¡Tipo de tarea no aceptado!</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Error de validación</translation>
    </message>
    <message>
        <source>Task name is required.</source>
        <translation>El nombre de la tarea es obligatorio.</translation>
    </message>
    <message>
        <source>Program name is required.</source>
        <translation>El nombre del programa es obligatorio.</translation>
    </message>
    <message>
        <source>Target program is required.</source>
        <translation>El programa de destino es obligatorio.</translation>
    </message>
    <message>
        <source>Task type is required.</source>
        <translation>El tipo de tarea es obligatorio.</translation>
    </message>
    <message>
        <source>Specified date/time must be in the future.</source>
        <translation>La fecha y hora indicadas deben ser futuras.</translation>
    </message>
    <message>
        <source>At least one weekday must be selected for EveryWeek mode.</source>
        <translation>Debe seleccionar al menos un día de la semana para el modo &quot;Cada semana&quot;.</translation>
    </message>
    <message>
        <source>Monitor program is required for monitorApp mode.</source>
        <translation>El programa supervisado es obligatorio en el modo &quot;Supervisar aplicación&quot;.</translation>
    </message>
    <message>
        <source>Monitor folder path is required for monitorFolder mode.</source>
        <translation>La ruta de la carpeta supervisada es obligatoria en el modo &quot;Supervisar carpeta&quot;.</translation>
    </message>
    <message>
        <source>File extensions are required for monitorFolder mode.</source>
        <translation>Las extensiones de archivo son obligatorias en el modo &quot;Supervisar carpeta&quot;.</translation>
    </message>
    <message>
        <source>Stop time must be in the future.</source>
        <translation>La hora de detención debe ser futura.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <source>Not connected to daemon. Please connect first.</source>
        <translation>No hay conexión con el servicio. Conéctese primero.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Task created successfully.</source>
        <translation>Tarea creada correctamente.</translation>
    </message>
    <message>
        <source>Task updated successfully.</source>
        <translation>Tarea actualizada correctamente.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Failed to save task. reason : </source>
        <translation>No se pudo guardar la tarea. Motivo: </translation>
    </message>
    <message>
        <source>Programs (*)</source>
        <translation>Programas (*)</translation>
    </message>
    <message numerus="yes">
        <source> second(s)</source>
        <translation>
            <numerusform> segundo</numerusform>
            <numerusform> segundos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> minute(s)</source>
        <translation>
            <numerusform> minuto</numerusform>
            <numerusform> minutos</numerusform>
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
        <translation>mié</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>jue</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>vie</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>sáb</translation>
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
            <numerusform>%n tarea</numerusform>
            <numerusform>%n tareas</numerusform>
        </translation>
    </message>
</context>
</TS>
