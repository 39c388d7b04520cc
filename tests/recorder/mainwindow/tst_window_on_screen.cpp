// placeholder
#include <QtTest>
class TestWindowOnScreen : public QObject { Q_OBJECT };
QTEST_MAIN(TestWindowOnScreen)
#include "tst_window_on_screen.moc"
