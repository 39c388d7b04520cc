#pragma once

class QComboBox;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTextEdit;
class QVBoxLayout;
class QWidget;

namespace Scheduler {
class MCsGroupTreeWidget;
class MCsTaskTableWidget;
} // namespace Scheduler

namespace Ui {

// The widgets of the manager's main window, built in code with the object
// names, layout and texts (translation context "MCsMainWindow") the window
// and its tests look them up by. Interface thread only.
class MCsMainWindow
{
public:
    QWidget *centralwidget = nullptr;
    QHBoxLayout *centralLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label_2 = nullptr;
    QSplitter *mainSplitter = nullptr;
    QWidget *leftPanel = nullptr;
    QVBoxLayout *leftLayout = nullptr;
    Scheduler::MCsGroupTreeWidget *groupTree = nullptr;
    QHBoxLayout *groupButtonLayout = nullptr;
    QPushButton *createGroupButton = nullptr;
    QPushButton *editGroupButton = nullptr;
    QPushButton *deleteGroupButton = nullptr;
    QPushButton *refreshGroupButton = nullptr;
    QWidget *rightPanel = nullptr;
    QVBoxLayout *rightLayout = nullptr;
    QHBoxLayout *controlLayout = nullptr;
    QLabel *label = nullptr;
    QPushButton *createButton = nullptr;
    QPushButton *editButton = nullptr;
    QPushButton *deleteButton = nullptr;
    QPushButton *triggerButton = nullptr;
    QPushButton *refreshButton = nullptr;
    QLabel *filterLabel = nullptr;
    QComboBox *typeFilterCombo = nullptr;
    QLabel *taskCountLabel = nullptr;
    Scheduler::MCsTaskTableWidget *taskTable = nullptr;
    QHBoxLayout *logControlLayout = nullptr;
    QLabel *logLabel = nullptr;
    QPushButton *refreshLogButton = nullptr;
    QTextEdit *logView = nullptr;
    QStatusBar *statusBar = nullptr;

    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);
};

} // namespace Ui
