// The recent-activity preview without a window: no entries, one entry, two
// entries with the newest below, an entry's own line breaks folded and a long
// one cut to the label's width with the whole entry in its tool tip, and the
// cut following the label's width as it changes.
#include "recorder/mainwindow/MCsActivityPreview.h"
#include "recorder/widgets/MCsElidedLabel.h"

#include <QLabel>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

namespace {
MCsUserOpLogViewItem entry(const QString &when, const QString &module, const QString &event, bool ok)
{
    MCsUserOpLogViewItem item;
    item.relativeTime = when;
    item.module = module;
    item.event = event;
    item.success = ok;
    return item;
}
// Stands in for an installed interface language: the window's texts only.
class WindowTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QLatin1String(context) == QLatin1String("MCsPurlwavePro")
            && QLatin1String(source) == QLatin1String("No recent activity"))
            return QStringLiteral("Keine letzten Aktivitäten");
        return QString();
    }
    bool isEmpty() const override { return false; }
};
} // namespace

class TestActivityPreview : public QObject
{
    Q_OBJECT
private:
    QWidget m_box;
    MCsElidedLabel *m_first = nullptr;
    MCsElidedLabel *m_second = nullptr;

private slots:
    void initTestCase()
    {
        auto *layout = new QVBoxLayout(&m_box);
        m_first = new MCsElidedLabel(&m_box);
        m_second = new MCsElidedLabel(&m_box);
        layout->addWidget(m_first);
        layout->addWidget(m_second);
        m_box.resize(300, 60);
        m_box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_box));
    }

    void formatEntry()
    {
        QCOMPARE(MCsActivityPreview::formatEntry(entry("2 min ago", "Manual", "Recording started.", true)),
                 QStringLiteral("[2 min ago] Manual - Recording started. \u2714"));
        QCOMPARE(MCsActivityPreview::formatEntry(entry("now", "Schedule", "failed", false)),
                 QStringLiteral("[now] Schedule - failed \u2716"));
    }

    void noEntries()
    {
        m_second->setText(QStringLiteral("old"));
        m_second->setToolTip(QStringLiteral("old"));
        MCsActivityPreview::show(m_first, m_second, {});
        QCOMPARE(m_first->text(), QStringLiteral("No recent activity"));
        QVERIFY(m_second->text().isEmpty());
        QVERIFY(m_second->toolTip().isEmpty());

        // In the interface language, as the rest of the window.
        WindowTranslator german;
        QVERIFY(QCoreApplication::installTranslator(&german));
        MCsActivityPreview::show(m_first, m_second, {});
        QCoreApplication::removeTranslator(&german);
        QCOMPARE(m_first->text(), QStringLiteral("Keine letzten Aktivitäten"));
    }

    void entriesOneLineEachCutToWidth()
    {
        const QString longEvent = QStringLiteral("Recording stopped.\nReason : ") + QString(200, QLatin1Char('x'));
        MCsActivityPreview::show(m_first, m_second,
                                 {entry("5 min ago", "Manual", "Recording started.", true),
                                  entry("now", "Schedule", longEvent, false)});
        QCOMPARE(m_first->text(), QStringLiteral("[5 min ago] Manual - Recording started. \u2714"));
        QCOMPARE(m_first->toolTip(), m_first->text());
        const QString whole = MCsActivityPreview::formatEntry(entry("now", "Schedule", longEvent, false));
        QCOMPARE(m_second->toolTip(), whole);
        QVERIFY(!m_second->text().contains(QLatin1Char('\n')));
        QVERIFY(m_second->text().endsWith(QChar(0x2026)));
        QVERIFY(m_second->text().startsWith(QStringLiteral("[now] Schedule - Recording stopped. Reason")));
        QVERIFY(m_second->fontMetrics().horizontalAdvance(m_second->text()) <= m_second->contentsRect().width());

        // One entry leaves the second line empty.
        MCsActivityPreview::show(m_first, m_second, {entry("now", "Manual", "one", true)});
        QVERIFY(m_second->text().isEmpty());
        QVERIFY(m_second->toolTip().isEmpty());
    }

    // Lines filled before their box is laid out (as the window does while it
    // is being built) show in full once the box has room for them, and cut
    // again when it narrows.
    void linesFollowTheirWidth()
    {
        QWidget box;
        auto *layout = new QVBoxLayout(&box);
        auto *first = new MCsElidedLabel(&box);
        auto *second = new MCsElidedLabel(&box);
        layout->addWidget(first);
        layout->addWidget(second);
        const MCsUserOpLogViewItem shortOne = entry("Just now", "Manual", "Recording started.", true);
        const MCsUserOpLogViewItem longOne = entry("10 minutes ago", "Manual", QString(60, QLatin1Char('y')), true);
        MCsActivityPreview::show(first, second, {shortOne, longOne});
        const QString shortLine = MCsActivityPreview::formatEntry(shortOne);
        const QString longLine = MCsActivityPreview::formatEntry(longOne);
        box.resize(900, 80);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTRY_COMPARE(first->text(), shortLine);
        QTRY_COMPARE(second->text(), longLine);
        // The whole text never widens its layout.
        QVERIFY(layout->minimumSize().width() < second->fontMetrics().horizontalAdvance(longLine));

        box.resize(first->fontMetrics().horizontalAdvance(shortLine) + 40, 80);
        QTRY_VERIFY2(second->text().endsWith(QChar(0x2026)), qPrintable(second->text()));
        QVERIFY(longLine.startsWith(second->text().chopped(1)));
        QVERIFY(second->fontMetrics().horizontalAdvance(second->text()) <= second->contentsRect().width());
        QCOMPARE(first->text(), shortLine);
        QCOMPARE(second->toolTip(), longLine);

        box.resize(900, 80);
        QTRY_COMPARE(second->text(), longLine);

        // A re-translation that sets a line's text as a whole is fitted too.
        second->setText(longLine + QStringLiteral(" again"));
        box.resize(first->fontMetrics().horizontalAdvance(shortLine) + 40, 80);
        QTRY_VERIFY(second->text().endsWith(QChar(0x2026)));
        QCOMPARE(second->fullText(), longLine + QStringLiteral(" again"));
    }
};

QTEST_MAIN(TestActivityPreview)
#include "tst_activity_preview.moc"
