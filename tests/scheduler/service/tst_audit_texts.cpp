// How long a text an audit entry keeps: the bound counts characters as a
// reader does, so a text of emoji (two UTF-16 units each) keeps as many
// characters as a text of letters, and a cut never splits a surrogate pair.

#include "scheduler/common/characterCount.h"
#include "scheduler/service/MCsCommandHandler.h"

#include <QtTest>

using Scheduler::MCsCommandHandler;

namespace {

constexpr int kBound = MCsCommandHandler::kMaxAuditTextLength;
const QString kMark = QString::fromLatin1(MCsCommandHandler::kAuditClipMark);
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, a surrogate pair

QString repeated(const QString &piece, int times)
{
    return piece.repeated(times);
}

} // namespace

class TestAuditTexts : public QObject
{
    Q_OBJECT

private slots:
    void textsAreBoundInCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const int keep = kBound - int(kMark.size());

        QTest::newRow("ASCII short") << QString("task created") << QString("task created");
        QTest::newRow("ASCII at the bound") << repeated("a", kBound) << repeated("a", kBound);
        QTest::newRow("ASCII one over") << repeated("a", kBound + 1) << repeated("a", keep) + kMark;
        QTest::newRow("ASCII far over") << repeated("a", 3 * kBound) << repeated("a", keep) + kMark;
        // More UTF-16 units than the bound, fewer characters: kept whole.
        QTest::newRow("emoji, 3018 of them") << repeated(kEmoji, 3018) << repeated(kEmoji, 3018);
        QTest::newRow("emoji at the bound") << repeated(kEmoji, kBound) << repeated(kEmoji, kBound);
        QTest::newRow("emoji one over") << repeated(kEmoji, kBound + 1) << repeated(kEmoji, keep) + kMark;
        // Letters and emoji taking turns: the cut falls after a letter.
        const QString pair = "a" + kEmoji;
        QTest::newRow("mix at the bound") << repeated(pair, kBound / 2) << repeated(pair, kBound / 2);
        QTest::newRow("mix over, cut after a letter")
            << repeated(pair, kBound / 2 + 1) << repeated(pair, keep / 2) + "a" + kMark;
        // ... and after an emoji, when the text starts the other way round.
        const QString turned = kEmoji + "a";
        QTest::newRow("mix over, cut after an emoji")
            << repeated(turned, kBound / 2 + 1) << repeated(turned, keep / 2) + kEmoji + kMark;
        // A lone half of a pair counts as one character, as characterCount
        // counts it.
        const QString lone(1, QChar(0xD83D));
        QTest::newRow("lone surrogates over") << repeated(lone, kBound + 1) << repeated(lone, keep) + kMark;
        QTest::newRow("empty") << QString() << QString();
    }

    void textsAreBoundInCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const QString clipped = MCsCommandHandler::clippedForAudit(text);
        QCOMPARE(clipped.size(), kept.size());
        QVERIFY(clipped == kept);
        QVERIFY(Scheduler::characterCount(clipped) <= kBound);
        if (clipped != text) {
            // Exactly at the bound, and what stands before the mark is the
            // text's own beginning, ending on a whole character.
            QCOMPARE(Scheduler::characterCount(clipped), qsizetype(kBound));
            const QString head = clipped.chopped(kMark.size());
            QVERIFY(text.startsWith(head));
            QVERIFY(!(head.at(head.size() - 1).isHighSurrogate() && text.at(head.size()).isLowSurrogate()));
        }
    }
};

QTEST_GUILESS_MAIN(TestAuditTexts)
#include "tst_audit_texts.moc"
