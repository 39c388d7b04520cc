# The dialogs are judged inside the main window's own form and style sheet.
set_property(TARGET manager_tst_dialog_looks APPEND PROPERTY
    AUTOUIC_SEARCH_PATHS "${PROJECT_SOURCE_DIR}/scheduler/manager")
