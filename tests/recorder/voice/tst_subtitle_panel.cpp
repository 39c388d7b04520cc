// The live subtitle panel as a real widget (offscreen): rows as segments
// arrive, merging at the end of recognition, auto-scroll and navigation,
// copying, and the three exports read back from real files (the DOCX is
// checked with the unzip tool and its XML parts parsed).
#include "recorder/voice/MCsDocxWriter.h"
#include "recorder/voice/MCsSubtitlePanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QMessageBox>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>

namespace {
MCsVoiceSegment seg(qint64 start, qint64 end, const QString &text)
{
    MCsVoiceSegment s;
    s.startMs = start;
    s.endMs = end;
    s.text = text;
    return s;
}

QString readUtf8(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(f.readAll());
}

// Text of one zip member, through the system's own zip reader.
QByteArray unzipMember(const QString &zip, const QString &member, int *exitCode = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitCode();
    return p.readAllStandardOutput();
}

// The paragraphs of a word/document.xml: their w:t texts, w:br as "\n".
QStringList docxParagraphs(const QByteArray &xmlText, bool *wellFormed)
{
    QStringList paras;
    QXmlStreamReader xml(xmlText);
    QString current;
    bool inPara = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("p")) {
            inPara = true;
            current.clear();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("br")) {
            current += QLatin1Char('\n');
        } else if (xml.isStartElement() && xml.name() == QLatin1String("t")) {
            current += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("p") && inPara) {
            paras << current;
            inPara = false;
        }
    }
    *wellFormed = !xml.hasError();
    return paras;
}
// WCAG's relative luminance of a colour and the contrast of two.
double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a label's text as drawn in its window: the most common
// colour of its area is the background, the one farthest from it the text's.
double drawnContrast(QLabel *label)
{
    QWidget *window = label->window();
    const QImage picture =
        window->grab().toImage().copy(QRect(label->mapTo(window, QPoint(0, 0)), label->size()));
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000u];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(background, it.key()));
    return best;
}
} // namespace

class TestSubtitlePanel : public QObject
{
    Q_OBJECT
private slots:
    void startStateAndPictures();
    void alignment_data();
    void alignment();
    void liveRowsAndMerge();
    void copyAll();
    void autoScrollAndNavigation();
    void exportsTxtAndSrt();
    void exportsDocx_data();
    void exportsDocx();
    void proposedPathAndUnwritableFile();
    void closeHidesAndSignals();
    void dockStaysOnScreen_data();
    void dockStaysOnScreen();
    void messageBoxesAreReadable();
};

// Auto-scroll starts on and its switch shows it on; every button shows its
// own picture, drawn for the panel (no style icon or text stands in).
void TestSubtitlePanel::startStateAndPictures()
{
    MCsSubtitlePanel panel;
    // Standing alone it keeps its full height; only a column with the player
    // (where docking lowers it) makes it shorter.
    QCOMPARE(panel.size(), QSize(386, 720));
    QCOMPARE(panel.minimumSize(), QSize(370, 720));
    QVERIFY(panel.autoScroll());
    QVERIFY(panel.btnAutoScroll->isChecked());
    for (const char *name : {"scroll_bottom", "scroll_bottom_no", "copy_all", "delete_text", "close", "page_up",
                             "up_arrow", "down_arrow", "page_down"}) {
        const QString path = QStringLiteral(":/res/%1.png").arg(QLatin1String(name));
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    }
    const QList<QPair<QPushButton *, QString>> buttons = {
        {panel.btnCopyAll, "copy_all"}, {panel.btnClear, "delete_text"}, {panel.btnClose, "close"},
        {panel.btnPageUp, "page_up"},   {panel.btnScrollUp, "up_arrow"},  {panel.btnScrollDown, "down_arrow"},
        {panel.btnPageDown, "page_down"}};
    for (const auto &[button, picture] : buttons) {
        QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
        const QImage shown = button->icon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = QIcon(QStringLiteral(":/res/%1.png").arg(picture))
                                 .pixmap(QSize(32, 32))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(shown == drawn, qPrintable(button->objectName()));
    }
    QVERIFY(panel.btnAutoScroll->styleSheet().contains(QLatin1String(":/res/scroll_bottom.png")));
    QVERIFY(panel.btnAutoScroll->styleSheet().contains(QLatin1String(":/res/scroll_bottom_no.png")));

    // A new segment is scrolled to without the user switching anything on.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    for (int i = 0; i < 40; ++i)
        panel.addSegment(seg(i * 1000, i * 1000 + 900, QStringLiteral("line %1 with some words in it").arg(i)));
    QScrollBar *bar = panel.listSubtitles->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0 && bar->value() == bar->maximum(), 10000);
}

void TestSubtitlePanel::alignment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("align");
    QTest::newRow("latin") << QStringLiteral("hello") << int(Qt::AlignLeft);
    QTest::newRow("digits then latin") << QStringLiteral("123 apples") << int(Qt::AlignLeft);
    QTest::newRow("arabic letter") << QStringLiteral("\u0645\u0631\u062D\u0628\u0627 hi") << int(Qt::AlignRight);
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0661\u0662 abc") << int(Qt::AlignRight);
    QTest::newRow("hebrew") << QStringLiteral("  \u05E9\u05DC\u05D5\u05DD") << int(Qt::AlignRight);
    QTest::newRow("empty") << QString() << int(Qt::AlignLeft);
    QTest::newRow("only punctuation") << QStringLiteral("... 42 !") << int(Qt::AlignLeft);
}

void TestSubtitlePanel::alignment()
{
    QFETCH(QString, text);
    QFETCH(int, align);
    QCOMPARE(int(MCsSubtitlePanel::textAlignment(text)), align);
    MCsSubtitlePanel panel;
    panel.addSegment(seg(0, 1000, text));
    QCOMPARE(panel.listSubtitles->item(0)->textAlignment(), align | int(Qt::AlignVCenter));
}

void TestSubtitlePanel::liveRowsAndMerge()
{
    MCsSubtitlePanel panel;
    QCOMPARE(panel.windowTitle(), QStringLiteral("Live Subtitles"));
    QVERIFY(panel.delayMessage->text().contains(QStringLiteral("6 to 16 seconds")));
    panel.addSegment(seg(0, 1500, QStringLiteral("first")));
    panel.addSegment(seg(3723004, 3724000, QStringLiteral("second")));
    // Live segments are never deduplicated: equal times both show.
    panel.addSegment(seg(3723004, 3724000, QStringLiteral("second again")));
    QCOMPARE(panel.listSubtitles->count(), 3);
    QCOMPARE(panel.listSubtitles->item(1)->text(),
             QStringLiteral("[01:02:03,004 --> 01:02:04,000]\nsecond"));
    QCOMPARE(panel.listSubtitles->item(1)->toolTip(), QStringLiteral("second"));
    QVERIFY(!(panel.listSubtitles->item(1)->flags() & Qt::ItemIsSelectable));

    // The final list repeats what was shown; only the new one is added, and
    // of two new segments with one key only the first.
    QList<MCsVoiceSegment> all{seg(0, 1500, QStringLiteral("first")),
                               seg(3723004, 3724000, QStringLiteral("second")),
                               seg(5000, 6000, QStringLiteral("late")),
                               seg(5000, 6000, QStringLiteral("late twin"))};
    panel.mergeAllSegments(all);
    QCOMPARE(panel.listSubtitles->count(), 4);
    QCOMPARE(panel.segments().last().text, QStringLiteral("late"));
    QTest::ignoreMessage(QtInfoMsg, "[MCsSubtitlePanel] mergeAllSegments: no new segments to append (all 4 already displayed)");
    panel.mergeAllSegments(all);
    QCOMPARE(panel.listSubtitles->count(), 4);

    panel.onClear();
    QCOMPARE(panel.listSubtitles->count(), 0);
    QVERIFY(panel.segments().isEmpty());
    // After clearing, a merge shows everything again.
    panel.mergeAllSegments(all.mid(0, 1));
    QCOMPARE(panel.listSubtitles->count(), 1);
}

void TestSubtitlePanel::copyAll()
{
    MCsSubtitlePanel panel;
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    panel.onCopyAll();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
    panel.addSegment(seg(1000, 2000, QStringLiteral("a")));
    panel.addSegment(seg(2000, 3500, QStringLiteral("b")));
    panel.onCopyAll();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("[00:00:01,000 --> 00:00:02,000] a\n[00:00:02,000 --> 00:00:03,500] b"));
}

void TestSubtitlePanel::autoScrollAndNavigation()
{
    MCsSubtitlePanel panel;
    panel.btnAutoScroll->setChecked(true);
    panel.onAutoScrollToggled(true);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    for (int i = 0; i < 60; ++i)
        panel.addSegment(seg(i * 1000, i * 1000 + 900, QStringLiteral("line %1 with some words in it").arg(i)));
    QScrollBar *bar = panel.listSubtitles->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0 && bar->value() == bar->maximum(), 10000);

    // Navigation turns auto-scroll off and moves the list.
    const int bottom = bar->value();
    QTest::mouseClick(panel.btnPageUp, Qt::LeftButton);
    QVERIFY(!panel.autoScroll());
    QVERIFY(!panel.btnAutoScroll->isChecked());
    QVERIFY(bar->value() < bottom);
    const int afterPage = bar->value();
    QTest::mouseClick(panel.btnScrollDown, Qt::LeftButton);
    QVERIFY(bar->value() > afterPage);
    // New rows no longer pull the list down.
    const int held = bar->value();
    panel.addSegment(seg(90000, 91000, QStringLiteral("more")));
    QTest::qWait(50);
    QCOMPARE(bar->value(), held);

    // Clicking the switch back on scrolls to the bottom again.
    QTest::mouseClick(panel.btnAutoScroll, Qt::LeftButton);
    QVERIFY(panel.autoScroll());
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() == bar->maximum(), 10000);

    // A wheel over the list turns it off.
    QWidget *vp = panel.listSubtitles->viewport();
    QWheelEvent wheel(QPointF(10, 10), vp->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(vp, &wheel);
    QVERIFY(!panel.autoScroll());
    QVERIFY(!panel.btnAutoScroll->isChecked());
}

void TestSubtitlePanel::exportsTxtAndSrt()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MCsSubtitlePanel panel;
    panel.addSegment(seg(61000, 62500, QStringLiteral("Grüße, 世界")));
    panel.addSegment(seg(3600000, 3601001, QStringLiteral("second line")));

    const QString txt = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(panel.writeTxt(txt));
    QCOMPARE(readUtf8(txt), QStringLiteral("[00:01:01,000 --> 00:01:02,500] Grüße, 世界\n"
                                           "[01:00:00,000 --> 01:00:01,001] second line\n"));
    panel.chkIncludeTimestamp->setChecked(false);
    QVERIFY(panel.writeTxt(txt)); // replaces the earlier content
    QCOMPARE(readUtf8(txt), QStringLiteral("Grüße, 世界\nsecond line\n"));

    // SRT ignores the check box and numbers from 1.
    const QString srt = dir.filePath(QStringLiteral("a.srt"));
    QVERIFY(panel.writeSrt(srt));
    QCOMPARE(readUtf8(srt), QStringLiteral("1\n00:01:01,000 --> 00:01:02,500\nGrüße, 世界\n\n"
                                           "2\n01:00:00,000 --> 01:00:01,001\nsecond line\n\n"));
}

void TestSubtitlePanel::exportsDocx_data()
{
    QTest::addColumn<bool>("stamps");
    QTest::newRow("with timestamps") << true;
    QTest::newRow("without timestamps") << false;
}

void TestSubtitlePanel::exportsDocx()
{
    QFETCH(bool, stamps);
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QFAIL("unzip is needed (scripts/setup-deps.sh installs it)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MCsSubtitlePanel panel;
    QVERIFY(panel.btnSaveDocx->isVisibleTo(&panel));
    panel.chkIncludeTimestamp->setChecked(stamps);
    panel.addSegment(seg(0, 1200, QStringLiteral("<b>tags & \"quotes\"</b>")));
    panel.addSegment(seg(1200, 2400, QStringLiteral("two\nlines \u0645\u0631\u062D\u0628\u0627")));
    panel.addSegment(seg(2400, 3000, QStringLiteral("bell\x07 dropped")));
    const QString docx = dir.filePath(QStringLiteral("out.docx"));
    QVERIFY(panel.writeDocx(docx));

    QProcess test;
    test.start(QStringLiteral("unzip"), {QStringLiteral("-t"), docx});
    QVERIFY(test.waitForFinished(60000));
    QVERIFY2(test.exitCode() == 0, test.readAll().constData());

    int rc = -1;
    const QByteArray types = unzipMember(docx, QStringLiteral("[[]Content_Types].xml"), &rc);
    QCOMPARE(rc, 0);
    QVERIFY(types.contains("/word/document.xml"));
    QVERIFY(types.contains("wordprocessingml.document.main+xml"));
    const QByteArray rels = unzipMember(docx, QStringLiteral("_rels/.rels"), &rc);
    QCOMPARE(rc, 0);
    QVERIFY(rels.contains("Target=\"word/document.xml\""));

    bool ok = false;
    const QStringList paras = docxParagraphs(unzipMember(docx, QStringLiteral("word/document.xml")), &ok);
    QVERIFY(ok);
    QStringList expected;
    if (stamps)
        expected << QStringLiteral("00:00:00,000 --> 00:00:01,200");
    expected << QStringLiteral("<b>tags & \"quotes\"</b>");
    if (stamps)
        expected << QStringLiteral("00:00:01,200 --> 00:00:02,400");
    expected << QStringLiteral("two\nlines \u0645\u0631\u062D\u0628\u0627");
    if (stamps)
        expected << QStringLiteral("00:00:02,400 --> 00:00:03,000");
    expected << QStringLiteral("bell dropped");
    QCOMPARE(paras, expected);
}

void TestSubtitlePanel::proposedPathAndUnwritableFile()
{
    MCsSubtitlePanel panel;
    panel.m_saveBaseName = QStringLiteral("session_detail");
    // No folder set: the recordings folder, never the file system root.
    const QString proposed = panel.proposedSavePath(QStringLiteral(".srt"));
    QVERIFY(!proposed.startsWith(QStringLiteral("/session_detail")));
    QVERIFY(proposed.endsWith(QStringLiteral("/session_detail.srt")));
    QVERIFY(QFileInfo(QFileInfo(proposed).path()).isDir());
    panel.m_saveDirectory = QStringLiteral("/some/where");
    QCOMPARE(panel.proposedSavePath(QStringLiteral(".txt")), QStringLiteral("/some/where/session_detail.txt"));

    QTemporaryDir dir;
    panel.addSegment(seg(0, 10, QStringLiteral("x")));
    const QString bad = dir.filePath(QStringLiteral("missing/sub/file.txt"));
    QVERIFY(!panel.writeTxt(bad));
    QCOMPARE(panel.lastError(), QStringLiteral("Cannot write to file: %1").arg(bad));
    QVERIFY(!panel.writeDocx(bad));
    QVERIFY(!QFile::exists(bad));
    QCOMPARE(panel.segments().size(), 1);
}

void TestSubtitlePanel::closeHidesAndSignals()
{
    QWidget owner;
    owner.setGeometry(400, 100, 500, 400);
    auto *panel = new MCsSubtitlePanel(&owner);
    QVERIFY(panel->windowFlags() & Qt::Tool);
    owner.show();
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QSignalSpy closed(panel, &MCsSubtitlePanel::panelCloseRequested);
    QVERIFY(!panel->close()); // refused: the panel only hides
    QVERIFY(!panel->isVisible());
    QCOMPARE(closed.count(), 1);
    panel->show();
    QTest::mouseClick(panel->btnClose, Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QCOMPARE(closed.count(), 2);
}

void TestSubtitlePanel::dockStaysOnScreen_data()
{
    QTest::addColumn<bool>("ownerAtLeft");
    QTest::addColumn<bool>("dockToRight");
    QTest::newRow("window at the left edge, panel on the left") << true << false;
    QTest::newRow("window at the right edge, panel on the right") << false << true;
}

// A window that sits at the screen's edge must not push the docked panel out
// of the screen, where it would open invisible.
void TestSubtitlePanel::dockStaysOnScreen()
{
    QFETCH(bool, ownerAtLeft);
    QFETCH(bool, dockToRight);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.resize(qMin(500, avail.width() / 2), qMin(400, avail.height() / 2));
    owner.move(ownerAtLeft ? avail.left() : avail.right() - owner.width() + 1, avail.top() + 20);
    auto *panel = new MCsSubtitlePanel(&owner);
    panel->resize(qMin(300, avail.width() / 3), 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    panel->m_dockEnabled = true;
    panel->m_dockToRight = dockToRight;
    panel->dockBesideParent();
    const QRect g = panel->frameGeometry();
    QVERIFY2(avail.contains(g), qPrintable(QStringLiteral("panel at %1,%2 %3x%4 outside %5,%6 %7x%8")
                                               .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                                               .arg(avail.x()).arg(avail.y()).arg(avail.width()).arg(avail.height())));
    // It still sits beside the window, not over it.
    QVERIFY(!g.intersects(owner.frameGeometry()));
}

// The boxes the panel opens over itself are its children: their text must
// not take on the panel's light colours on the box's own light background.
void TestSubtitlePanel::messageBoxesAreReadable()
{
    MCsSubtitlePanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The panel's own note keeps its light blue on the dark panel.
    QVERIFY2(drawnContrast(panel.findChild<QLabel *>(QStringLiteral("delayMessage"))) >= 4.5, "panel note");
    double seen = 0.0;
    QString text;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QLabel *l : box->findChildren<QLabel *>())
            if (l->text() == QLatin1String("No subtitle data available.")) {
                text = l->text();
                seen = drawnContrast(l);
            }
        box->done(QMessageBox::Ok);
    });
    // Nothing to save: the note box.
    panel.btnSaveTxt->click();
    QCOMPARE(text, QStringLiteral("No subtitle data available."));
    // The common floor for ordinary text.
    QVERIFY2(seen >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(seen)));
}

QTEST_MAIN(TestSubtitlePanel)
#include "tst_subtitle_panel.moc"
