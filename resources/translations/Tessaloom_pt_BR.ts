<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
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
        <translation>Tarefa: </translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
    <message>
        <source>Tasks: 0</source>
        <translation>Tarefas: 0</translation>
    </message>
    <message>
        <source>Activity Log:</source>
        <translation>Registro de atividades:</translation>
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
        <translation>Status</translation>
    </message>
    <message>
        <source>Next Run</source>
        <translation>Próxima execução</translation>
    </message>
    <message>
        <source>Last Run Status</source>
        <translation>Status da última execução</translation>
    </message>
    <message>
        <source>Note: To run the program, stay signed in to your account and make sure your computer is set not to lock automatically.</source>
        <translation>Observação: para executar o programa, permaneça conectado à sua conta e verifique se o computador não está configurado para bloquear automaticamente.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Manages the scheduled tasks of one task type.</source>
        <translation>Gerencia as tarefas agendadas de um tipo de tarefa.</translation>
    </message>
    <message>
        <source>task type</source>
        <translation>tipo de tarefa</translation>
    </message>
    <message>
        <source>language</source>
        <translation>idioma</translation>
    </message>
    <message>
        <source>Program display name</source>
        <translation>Nome de exibição do programa</translation>
    </message>
    <message>
        <source>Program executable path</source>
        <translation>Caminho do executável do programa</translation>
    </message>
    <message>
        <source>Program parameter json path</source>
        <translation>Caminho do arquivo JSON de parâmetros do programa</translation>
    </message>
    <message>
        <source>program name</source>
        <translation>nome do programa</translation>
    </message>
    <message>
        <source>program path</source>
        <translation>caminho do programa</translation>
    </message>
    <message>
        <source>Missing required arguments: %1</source>
        <translation>Argumentos obrigatórios ausentes: %1</translation>
    </message>
    <message>
        <source>task type error!</source>
        <translation>Erro no tipo de tarefa!</translation>
    </message>
    <message>
        <source>Program parameter JSON file not found!</source>
        <translation>Arquivo JSON de parâmetros do programa não encontrado!</translation>
    </message>
    <message>
        <source>Failed to open program parameter JSON file!</source>
        <translation>Falha ao abrir o arquivo JSON de parâmetros do programa!</translation>
    </message>
    <message>
        <source>Program parameter JSON file is empty!</source>
        <translation>O arquivo JSON de parâmetros do programa está vazio!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Program parameter JSON file is too large!</source>
        <translation>O arquivo JSON de parâmetros do programa é grande demais!</translation>
    </message>
    <message>
        <source>it is not valid JSON (%1)</source>
        <translation>não é um JSON válido (%1)</translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation>não é um objeto JSON</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>o valor de &quot;%1&quot; não é um texto, nem um número, nem verdadeiro ou falso</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot; is neither a text, a number nor true or false</source>
        <translation>o valor padrão de &quot;%1&quot; não é um texto, nem um número, nem verdadeiro ou falso</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot; are not a list of texts</source>
        <translation>as opções de &quot;%1&quot; não são uma lista de textos</translation>
    </message>
    <message>
        <source>The program parameter file is not used, so the task dialogs offer the task type&apos;s own defaults: %1</source>
        <translation>O arquivo de parâmetros do programa não é usado, então as caixas de diálogo de tarefas oferecem os valores padrão do próprio tipo de tarefa: %1</translation>
    </message>
    <message>
        <source>Program parameters</source>
        <translation>Parâmetros do programa</translation>
    </message>
    <message>
        <source>the default value of &quot;%1&quot;</source>
        <translation>o valor padrão de &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the options of &quot;%1&quot;</source>
        <translation>as opções de &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The task dialogs use only part of the program parameter file.

Used: %1

Not used: %2</source>
        <translation>As caixas de diálogo de tarefas usam só uma parte do arquivo de parâmetros do programa.

Usado: %1

Não usado: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>All Types</source>
        <translation>Todos os tipos</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsDynamicFormWidget</name>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ Parâmetros do programa</translation>
    </message>
    <message>
        <source>Audio Source</source>
        <translation>Fonte de áudio</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Taxa de bits de áudio</translation>
    </message>
    <message>
        <source>Audio Sample Rate</source>
        <translation>Taxa de amostragem de áudio</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canais</translation>
    </message>
    <message>
        <source>Enable VBR if supported</source>
        <translation>Ativar VBR se houver suporte</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Formato de saída</translation>
    </message>
    <message>
        <source>Screen Index</source>
        <translation>Índice da tela</translation>
    </message>
    <message>
        <source>Capture Audio</source>
        <translation>Capturar áudio</translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation>Qualidade do vídeo</translation>
    </message>
    <message>
        <source>Frame Rate (FPS)</source>
        <translation>Taxa de quadros (FPS)</translation>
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
        <translation>Ativar todas as tarefas</translation>
    </message>
    <message>
        <source>Disable All Tasks</source>
        <translation>Desativar todas as tarefas</translation>
    </message>
    <message>
        <source>Trigger All Tasks</source>
        <translation>Disparar todas as tarefas</translation>
    </message>
    <message>
        <source>Delete All Tasks</source>
        <translation>Excluir todas as tarefas</translation>
    </message>
    <message>
        <source>Connecting to scheduler service...</source>
        <translation>Conectando ao serviço de agendamento...</translation>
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
        <translation>Conexão perdida. Reconectando ao serviço de agendamento...</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>Conexão perdida</translation>
    </message>
    <message>
        <source>Connecting to scheduler service (attempt %1 of %2)...</source>
        <translation>Conectando ao serviço de agendamento (tentativa %1 de %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to the scheduler service because multiple manager instances are running. Please close the other scheduler managers first.</source>
        <translation>Não é possível conectar ao serviço de agendamento porque há várias instâncias do gerenciador em execução. Feche primeiro os outros gerenciadores de agendamento.</translation>
    </message>
    <message>
        <source>connected to deamon failed! (attempt %1 of %2) reason = </source>
        <translation>Falha ao conectar ao serviço! (tentativa %1 de %2) motivo = </translation>
    </message>
    <message>
        <source>[WARN] Initial connection failed, attempting to start service...</source>
        <translation>[WARN] Falha na conexão inicial, tentando iniciar o serviço...</translation>
    </message>
    <message>
        <source>Scheduler service is installed but failed to start.

Please check system logs or reinstall the service.</source>
        <translation>O serviço de agendamento está instalado, mas não foi possível iniciá-lo.

Verifique os logs do sistema ou reinstale o serviço.</translation>
    </message>
    <message>
        <source>Scheduler service is not installed.

Please reinstall the service and restart the application.</source>
        <translation>O serviço de agendamento não está instalado.

Reinstale o serviço e reinicie o aplicativo.</translation>
    </message>
    <message>
        <source>Waiting for service to start...</source>
        <translation>Aguardando o serviço iniciar...</translation>
    </message>
    <message>
        <source>Reconnecting to scheduler service (attempt %1 of %2)...</source>
        <translation>Reconectando ao serviço de agendamento (tentativa %1 de %2)...</translation>
    </message>
    <message>
        <source>Unable to connect to scheduler service after multiple attempts.

Please ensure the service is running correctly and try again.</source>
        <translation>Não foi possível conectar ao serviço de agendamento após várias tentativas.

Verifique se o serviço está em execução corretamente e tente novamente.</translation>
    </message>
    <message>
        <source>Service Error</source>
        <translation>Erro do serviço</translation>
    </message>
    <message>
        <source>The scheduler service is not running and cannot be started: no service manager is available for this user.
%1

Start the scheduler service (%2) and press Retry, or close the application.</source>
        <translation>O serviço de agendamento não está em execução e não pode ser iniciado: nenhum gerenciador de serviços está disponível para este usuário.
%1

Inicie o serviço de agendamento (%2) e pressione Tentar novamente, ou feche o aplicativo.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>[WARN] Connection lost, attempting to reconnect...</source>
        <translation>[WARN] Conexão perdida, tentando reconectar...</translation>
    </message>
    <message>
        <source>[INFO] Reconnection attempt %1 of %2...</source>
        <translation>[INFO] Tentativa de reconexão %1 de %2...</translation>
    </message>
    <message>
        <source>Reconnecting (%1/%2)...</source>
        <translation>Reconectando (%1/%2)...</translation>
    </message>
    <message>
        <source>Connection lost. Reconnecting...
Attempt %1 of %2</source>
        <translation>Conexão perdida. Reconectando...
Tentativa %1 de %2</translation>
    </message>
    <message>
        <source>Connection to scheduler service was lost and could not be restored.

The application will now close.</source>
        <translation>A conexão com o serviço de agendamento foi perdida e não pôde ser restaurada.

O aplicativo será fechado.</translation>
    </message>
    <message>
        <source>Not scheduled</source>
        <translation>Não agendada</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Atrasada</translation>
    </message>
    <message>
        <source>%1s left</source>
        <translation>faltam %1s</translation>
    </message>
    <message>
        <source>%1m %2s left</source>
        <translation>faltam %1min %2s</translation>
    </message>
    <message>
        <source>%1h %2m left</source>
        <translation>faltam %1h %2min</translation>
    </message>
    <message>
        <source>%1d %2h left</source>
        <translation>faltam %1d %2h</translation>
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
        <source>Timeout</source>
        <translation>Tempo esgotado</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Em execução</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Pendente</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desativada</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ativada</translation>
    </message>
    <message>
        <source>Tasks: %1</source>
        <translation>Tarefas: %1</translation>
    </message>
    <message>
        <source> (in %1)</source>
        <translation> (em %1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>Nenhuma seleção</translation>
    </message>
    <message>
        <source>Please select a task to edit.</source>
        <translation>Selecione uma tarefa para editar.</translation>
    </message>
    <message>
        <source>Please select a task to delete.</source>
        <translation>Selecione uma tarefa para excluir.</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Confirmar exclusão</translation>
    </message>
    <message>
        <source>Are you sure you want to delete task &apos;%1&apos;?</source>
        <translation>Tem certeza de que deseja excluir a tarefa &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Delete Error</source>
        <translation>Erro ao excluir</translation>
    </message>
    <message>
        <source>Failed to delete task.</source>
        <translation>Falha ao excluir a tarefa.</translation>
    </message>
    <message>
        <source>Please select a task to trigger.</source>
        <translation>Selecione uma tarefa para disparar.</translation>
    </message>
    <message>
        <source>Trigger Error</source>
        <translation>Erro ao disparar</translation>
    </message>
    <message>
        <source>Failed to trigger task.</source>
        <translation>Falha ao disparar a tarefa.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; is queued: it runs when the running task of its type has ended.</source>
        <translation>A tarefa &apos;%1&apos; está na fila: ela será executada quando a tarefa em execução do mesmo tipo terminar.</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; started.</source>
        <translation>Tarefa &apos;%1&apos; iniciada.</translation>
    </message>
    <message>
        <source>Toggle Error</source>
        <translation>Erro ao alternar</translation>
    </message>
    <message>
        <source>Failed to toggle task status.</source>
        <translation>Falha ao alternar o status da tarefa.</translation>
    </message>
    <message>
        <source>Task Runs</source>
        <translation>Execuções da tarefa</translation>
    </message>
    <message>
        <source>Task runs view not yet implemented.</source>
        <translation>A exibição de execuções da tarefa ainda não foi implementada.</translation>
    </message>
    <message>
        <source>Task Logs</source>
        <translation>Logs da tarefa</translation>
    </message>
    <message>
        <source>Task logs view not yet implemented.</source>
        <translation>A exibição de logs da tarefa ainda não foi implementada.</translation>
    </message>
    <message>
        <source>Export Logs</source>
        <translation>Exportar logs</translation>
    </message>
    <message>
        <source>Log export not yet implemented.</source>
        <translation>A exportação de logs ainda não foi implementada.</translation>
    </message>
    <message>
        <source>Please select a group to edit.</source>
        <translation>Selecione um grupo para editar.</translation>
    </message>
    <message>
        <source>Cannot Edit</source>
        <translation>Não é possível editar</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be edited.</source>
        <translation>O grupo &apos;Sem grupo&apos; não pode ser editado.</translation>
    </message>
    <message>
        <source>Please select a group to delete.</source>
        <translation>Selecione um grupo para excluir.</translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation>Não é possível excluir</translation>
    </message>
    <message>
        <source>The &apos;Ungrouped&apos; group cannot be deleted.</source>
        <translation>O grupo &apos;Sem grupo&apos; não pode ser excluído.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete group &apos;%1&apos;?
Tasks in this group will be moved to &apos;Ungrouped&apos;.</source>
        <translation>Tem certeza de que deseja excluir o grupo &apos;%1&apos;?
As tarefas deste grupo serão movidas para &apos;Sem grupo&apos;.</translation>
    </message>
    <message>
        <source>Failed to delete group.</source>
        <translation>Falha ao excluir o grupo.</translation>
    </message>
    <message>
        <source>Select Type</source>
        <translation>Selecionar tipo</translation>
    </message>
    <message>
        <source>Please select a specific task type from the filter before creating a group.</source>
        <translation>Selecione um tipo de tarefa específico no filtro antes de criar um grupo.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Failed to enable all tasks in group.</source>
        <translation>Falha ao ativar todas as tarefas do grupo.</translation>
    </message>
    <message>
        <source>Failed to disable all tasks in group.</source>
        <translation>Falha ao desativar todas as tarefas do grupo.</translation>
    </message>
    <message>
        <source>Failed to trigger all tasks in group.</source>
        <translation>Falha ao disparar todas as tarefas do grupo.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all tasks in this group?</source>
        <translation>Tem certeza de que deseja excluir todas as tarefas deste grupo?</translation>
    </message>
    <message>
        <source>Failed to delete all tasks in group.</source>
        <translation>Falha ao excluir todas as tarefas do grupo.</translation>
    </message>
    <message>
        <source>Failed to move task to group &apos;%1&apos;.</source>
        <translation>Falha ao mover a tarefa para o grupo &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Failed to move task to group.</source>
        <translation>Falha ao mover a tarefa para o grupo.</translation>
    </message>
    <message>
        <source>No Tasks Found</source>
        <translation>Nenhuma tarefa encontrada</translation>
    </message>
    <message>
        <source>No scheduled tasks were found.

Would you like to create one now?</source>
        <translation>Nenhuma tarefa agendada foi encontrada.

Deseja criar uma agora?</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; created</source>
        <translation>Tarefa &apos;%1&apos; criada</translation>
    </message>
    <message>
        <source> (schedule: %1)</source>
        <translation> (agendamento: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; updated</source>
        <translation>Tarefa &apos;%1&apos; atualizada</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; deleted</source>
        <translation>Tarefa &apos;%1&apos; excluída</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; enabled</source>
        <translation>Tarefa &apos;%1&apos; ativada</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; disabled</source>
        <translation>Tarefa &apos;%1&apos; desativada</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution started</source>
        <translation>Execução da tarefa &apos;%1&apos; iniciada</translation>
    </message>
    <message>
        <source> (run: %1)</source>
        <translation> (execução: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; completed successfully</source>
        <translation>Tarefa &apos;%1&apos; concluída com sucesso</translation>
    </message>
    <message>
        <source> (exit: %1)</source>
        <translation> (saída: %1)</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution failed</source>
        <translation>Falha na execução da tarefa &apos;%1&apos;</translation>
    </message>
    <message>
        <source> - %1</source>
        <translation> - %1</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution timed out</source>
        <translation>A execução da tarefa &apos;%1&apos; excedeu o tempo limite</translation>
    </message>
    <message>
        <source>Task &apos;%1&apos; execution cancelled</source>
        <translation>Execução da tarefa &apos;%1&apos; cancelada</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: completed successfully</source>
        <translation>Relato tardio da tarefa &apos;%1&apos;: concluída com sucesso</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution failed</source>
        <translation>Relato tardio da tarefa &apos;%1&apos;: falha na execução</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution timed out</source>
        <translation>Relato tardio da tarefa &apos;%1&apos;: a execução excedeu o tempo limite</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: execution cancelled</source>
        <translation>Relato tardio da tarefa &apos;%1&apos;: execução cancelada</translation>
    </message>
    <message>
        <source>Late report for task &apos;%1&apos;: %2</source>
        <translation>Relato tardio da tarefa &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; created</source>
        <translation>Grupo &apos;%1&apos; criado</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; updated</source>
        <translation>Grupo &apos;%1&apos; atualizado</translation>
    </message>
    <message>
        <source>Group &apos;%1&apos; deleted</source>
        <translation>Grupo &apos;%1&apos; excluído</translation>
    </message>
    <message>
        <source>%1 on &apos;%2&apos;</source>
        <translation>%1 em &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>Não conectado</translation>
    </message>
    <message>
        <source>Cannot refresh audit log because not connected to the service.</source>
        <translation>Não é possível atualizar o log de auditoria porque não há conexão com o serviço.</translation>
    </message>
    <message>
        <source>Specified Time</source>
        <translation>Data e hora específicas</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Todos os dias</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>Toda semana</translation>
    </message>
    <message>
        <source>Monitor App</source>
        <translation>Monitorar aplicativo</translation>
    </message>
    <message>
        <source>Monitor Folder</source>
        <translation>Monitorar pasta</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Sem grupo</translation>
    </message>
    <message numerus="yes">
        <source>Failed to move %n task(s) to group &apos;%1&apos;.</source>
        <translation>
            <numerusform>Falha ao mover %n tarefa para o grupo &apos;%1&apos;.</numerusform>
            <numerusform>Falha ao mover %n tarefas para o grupo &apos;%1&apos;.</numerusform>
        </translation>
    </message>
    <message>
        <source>the service is busy with a database backup or restore</source>
        <translation>o serviço está ocupado com um backup ou uma restauração do banco de dados</translation>
    </message>
    <message>
        <source>the service did not answer in time</source>
        <translation>o serviço não respondeu a tempo</translation>
    </message>
    <message>
        <source>Task list not refreshed: %1</source>
        <translation>Lista de tarefas não atualizada: %1</translation>
    </message>
    <message>
        <source>Group list not refreshed: %1</source>
        <translation>Lista de grupos não atualizada: %1</translation>
    </message>
    <message>
        <source>Activity log not refreshed: %1</source>
        <translation>Registro de atividades não atualizado: %1</translation>
    </message>
</context>
<context>
    <name>Scheduler::MCsTaskDialog</name>
    <message>
        <source>Create Task</source>
        <translation>Criar tarefa</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Editar tarefa</translation>
    </message>
    <message>
        <source>Task Status : </source>
        <translation>Status da tarefa: </translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ATIVA</translation>
    </message>
    <message>
        <source>📋 Basic Information</source>
        <translation>📋 Informações básicas</translation>
    </message>
    <message>
        <source>Task Name (*):</source>
        <translation>Nome da tarefa (*):</translation>
    </message>
    <message>
        <source>Program Name (*):</source>
        <translation>Nome do programa (*):</translation>
    </message>
    <message>
        <source>Target Program (*):</source>
        <translation>Programa de destino (*):</translation>
    </message>
    <message>
        <source>Task Type (*):</source>
        <translation>Tipo de tarefa (*):</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Grupo:</translation>
    </message>
    <message>
        <source>💾 Output Settings</source>
        <translation>💾 Configurações de saída</translation>
    </message>
    <message>
        <source>Use Default Output</source>
        <translation>Usar saída padrão</translation>
    </message>
    <message>
        <source>Custom Output</source>
        <translation>Saída personalizada</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Procurar...</translation>
    </message>
    <message>
        <source>Custom Folder:</source>
        <translation>Pasta personalizada:</translation>
    </message>
    <message>
        <source>File Name Pattern:</source>
        <translation>Padrão do nome do arquivo:</translation>
    </message>
    <message>
        <source>🚀 Action Before Auto Start</source>
        <translation>🚀 Ação antes do início automático</translation>
    </message>
    <message>
        <source>Run Program:</source>
        <translation>Executar programa:</translation>
    </message>
    <message>
        <source>e.g., </source>
        <translation>ex.: </translation>
    </message>
    <message>
        <source>Open URL:</source>
        <translation>Abrir URL:</translation>
    </message>
    <message>
        <source>After completing the above steps, wait for a while for the data or page to load completely :</source>
        <translation>Após concluir as etapas acima, aguarde um pouco até que os dados ou a página sejam carregados completamente:</translation>
    </message>
    <message>
        <source>Wait for :</source>
        <translation>Aguardar:</translation>
    </message>
    <message>
        <source>⏰ Start Target Program On</source>
        <translation>⏰ Iniciar o programa de destino</translation>
    </message>
    <message>
        <source>📅 Specified Time</source>
        <translation>📅 Data e hora específicas</translation>
    </message>
    <message>
        <source>🔁 Every Day</source>
        <translation>🔁 Todos os dias</translation>
    </message>
    <message>
        <source>📆 Every Week</source>
        <translation>📆 Toda semana</translation>
    </message>
    <message>
        <source>🖥️ Monitor App</source>
        <translation>🖥️ Monitorar aplicativo</translation>
    </message>
    <message>
        <source>📁 Monitor Folder</source>
        <translation>📁 Monitorar pasta</translation>
    </message>
    <message>
        <source>Specified Date/Time(*):</source>
        <translation>Data/hora específica (*):</translation>
    </message>
    <message>
        <source>Daily Time (HH:MM:SS) *:</source>
        <translation>Horário diário (HH:MM:SS) *:</translation>
    </message>
    <message>
        <source>Select Days (*):</source>
        <translation>Selecione os dias (*):</translation>
    </message>
    <message>
        <source>Weekly Time (HH:MM:SS) *:</source>
        <translation>Horário semanal (HH:MM:SS) *:</translation>
    </message>
    <message>
        <source>Monitor Program (*):</source>
        <translation>Programa a monitorar (*):</translation>
    </message>
    <message>
        <source>Monitor Folder (*):</source>
        <translation>Pasta a monitorar (*):</translation>
    </message>
    <message>
        <source>e.g., .mp4,.avi,.mkv</source>
        <translation>ex.: .mp4,.avi,.mkv</translation>
    </message>
    <message>
        <source>File Extensions (*):</source>
        <translation>Extensões de arquivo (*):</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop Condition</source>
        <translation>⏹️ Condição de parada automática</translation>
    </message>
    <message>
        <source>🚫 None</source>
        <translation>🚫 Nenhuma</translation>
    </message>
    <message>
        <source>⏱️ By Duration</source>
        <translation>⏱️ Por duração</translation>
    </message>
    <message>
        <source>💾 By File Size</source>
        <translation>💾 Por tamanho de arquivo</translation>
    </message>
    <message>
        <source>🕐 At Time</source>
        <translation>🕐 Em horário definido</translation>
    </message>
    <message>
        <source>Duration (*):</source>
        <translation>Duração (*):</translation>
    </message>
    <message>
        <source>Task File(s) Size (*):</source>
        <translation>Tamanho do(s) arquivo(s) da tarefa (*):</translation>
    </message>
    <message>
        <source>Stop At Time (*):</source>
        <translation>Parar no horário (*):</translation>
    </message>
    <message>
        <source>🏁 Action After Auto Stop</source>
        <translation>🏁 Ação após a parada automática</translation>
    </message>
    <message>
        <source>❌ Close Program</source>
        <translation>❌ Fechar programa</translation>
    </message>
    <message>
        <source>🔌 Shutdown Computer</source>
        <translation>🔌 Desligar o computador</translation>
    </message>
    <message>
        <source>🖥️ Display Mode</source>
        <translation>🖥️ Modo de exibição</translation>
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
        <translation>Tarefa de teste</translation>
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
        <translation>Variáveis de formato disponíveis:

[YYYY-MM-DD] - Data (ex.: 2024-03-15)
[hh-mm-ss] - Hora (ex.: 14-30-45)
[TaskName] - Nome da tarefa
[Counter] - Contador automático

Um nome de arquivo sem [Counter] recebe no final um número de quatro dígitos.

Exemplo: [YYYY-MM-DD][hh-mm-ss]_[TaskName]
Resultado: [2024-03-15][14-30-45]_MyTask_0000.mp3</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Sem grupo</translation>
    </message>
    <message>
        <source>📋 Basic Info</source>
        <translation>📋 Info básicas</translation>
    </message>
    <message>
        <source>⚙️ Program Parameters</source>
        <translation>⚙️ Parâmetros do programa</translation>
    </message>
    <message>
        <source>💾 Output</source>
        <translation>💾 Saída</translation>
    </message>
    <message>
        <source>🚀 Before Start</source>
        <translation>🚀 Antes de iniciar</translation>
    </message>
    <message>
        <source>⏰ Start Target Program</source>
        <translation>⏰ Iniciar programa</translation>
    </message>
    <message>
        <source>⏹️ Auto Stop</source>
        <translation>⏹️ Parada automática</translation>
    </message>
    <message>
        <source>🏁 After Stop</source>
        <translation>🏁 Após parar</translation>
    </message>
    <message>
        <source>🖥️ Display</source>
        <translation>🖥️ Exibição</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>INATIVA</translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation>Selecionar programa</translation>
    </message>
    <message>
        <source>Select Program to Monitor</source>
        <translation>Selecionar programa a monitorar</translation>
    </message>
    <message>
        <source>Select Folder to Monitor</source>
        <translation>Selecionar pasta a monitorar</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Selecionar pasta de saída</translation>
    </message>
    <message>
        <source>File Name Pattern Help</source>
        <translation>Ajuda do padrão do nome do arquivo</translation>
    </message>
    <message>
        <source>Critical Error!</source>
        <translation>Erro crítico!</translation>
    </message>
    <message>
        <source>Task type mismatch!</source>
        <translation>Tipo de tarefa incompatível!</translation>
    </message>
    <message>
        <source>Task type not accepted!</source>
        <translation>Tipo de tarefa não aceito!</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Erro de validação</translation>
    </message>
    <message>
        <source>Task name is required.</source>
        <translation>O nome da tarefa é obrigatório.</translation>
    </message>
    <message>
        <source>Program name is required.</source>
        <translation>O nome do programa é obrigatório.</translation>
    </message>
    <message>
        <source>Target program is required.</source>
        <translation>O programa de destino é obrigatório.</translation>
    </message>
    <message>
        <source>Task type is required.</source>
        <translation>O tipo de tarefa é obrigatório.</translation>
    </message>
    <message>
        <source>Specified date/time must be in the future.</source>
        <translation>A data/hora especificada deve estar no futuro.</translation>
    </message>
    <message>
        <source>At least one weekday must be selected for EveryWeek mode.</source>
        <translation>Pelo menos um dia da semana deve ser selecionado no modo Toda semana.</translation>
    </message>
    <message>
        <source>Monitor program is required for monitorApp mode.</source>
        <translation>O programa a monitorar é obrigatório no modo Monitorar aplicativo.</translation>
    </message>
    <message>
        <source>Monitor folder path is required for monitorFolder mode.</source>
        <translation>O caminho da pasta a monitorar é obrigatório no modo Monitorar pasta.</translation>
    </message>
    <message>
        <source>File extensions are required for monitorFolder mode.</source>
        <translation>As extensões de arquivo são obrigatórias no modo Monitorar pasta.</translation>
    </message>
    <message>
        <source>Stop time must be in the future.</source>
        <translation>O horário de parada deve estar no futuro.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Erro de conexão</translation>
    </message>
    <message>
        <source>Not connected to daemon. Please connect first.</source>
        <translation>Não conectado ao serviço. Conecte-se primeiro.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Sucesso</translation>
    </message>
    <message>
        <source>Task created successfully.</source>
        <translation>Tarefa criada com sucesso.</translation>
    </message>
    <message>
        <source>Task updated successfully.</source>
        <translation>Tarefa atualizada com sucesso.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Failed to save task. reason : </source>
        <translation>Falha ao salvar a tarefa. Motivo: </translation>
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
        <translation>seg</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>ter</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>qua</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>qui</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>sex</translation>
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
            <numerusform>%n tarefa</numerusform>
            <numerusform>%n tarefas</numerusform>
        </translation>
    </message>
</context>
</TS>
