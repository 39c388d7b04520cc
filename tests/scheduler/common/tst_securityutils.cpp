/*
 * Checks the permission setters and the path validators of MCsSecurityUtils against real files in
 * a temporary folder. The permission tests start from wide-open modes, call a setter and compare
 * the exact bits left on disk. The validator tests are table driven: a _data slot fills rows of
 * path and expected error, and the slot of the same name runs once per row, an empty error meaning
 * that the path must be accepted.
 */
#include "scheduler/common/MCsSecurityUtils.h"

#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Scheduler;

namespace {

// Sets the mode explicitly after closing, because the mode a newly created file gets depends on
// the process umask. Returns false if the file cannot be opened or its mode cannot be changed.
bool makeFile(const QString &path, QFile::Permissions perms)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    return f.setPermissions(perms);
}

} // namespace

class TestSecurityUtils : public QObject
{
    Q_OBJECT

private slots:
    void accessModes();
    void accessModesOnMissingFile();

    void validatePath_data();
    void validatePath();

    void validateProgramPath_data();
    void validateProgramPath();

private:
    // Shared by all the tests and deleted with its contents when the test object is destroyed, so
    // file names must not clash between tests.
    QTemporaryDir m_dir;
};

void TestSecurityUtils::accessModes()
{
    QVERIFY(m_dir.isValid());
    // Read and write for everyone, 0666, so each setter below has bits to take away.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                    | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    const QString db = m_dir.filePath(QStringLiteral("scheduler.db"));
    const QString log = m_dir.filePath(QStringLiteral("x.log"));
    QVERIFY(makeFile(db, open));
    QVERIFY(makeFile(log, open));
    const QString store = m_dir.filePath(QStringLiteral("store"));
    QVERIFY(QDir().mkpath(store));
    // mkpath obeys the umask, so the folder is widened to 0777 by hand before it is narrowed to
    // 0700.
    QVERIFY(QFile::setPermissions(store, open | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));

    QVERIFY(MCsSecurityUtils::setOwnerOnlyPermissions(db));
    QCOMPARE(modeBits(db), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(MCsSecurityUtils::setOwnerAndAdminsReadPermissions(log));
    QCOMPARE(modeBits(log), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QVERIFY(MCsSecurityUtils::setOwnerOnlyDirectoryPermissions(store));
    QCOMPARE(modeBits(store), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestSecurityUtils::accessModesOnMissingFile()
{
    const QString missing = m_dir.filePath(QStringLiteral("missing"));
    QVERIFY(!MCsSecurityUtils::setOwnerOnlyPermissions(missing));
    QVERIFY(!MCsSecurityUtils::setOwnerAndAdminsReadPermissions(missing));
    QVERIFY(!MCsSecurityUtils::setOwnerOnlyDirectoryPermissions(missing));
    // A setter must report failure without creating the file it was asked to protect.
    QVERIFY(!QFileInfo::exists(missing));
}

void TestSecurityUtils::validatePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error"); // empty: accepted

    const QString traversal = QStringLiteral("Path contains invalid traversal sequences");
    QTest::newRow("plain absolute") << "/home/u/a.txt" << "";
    // The check is on the text of the path alone; the disk does not decide the result.
    QTest::newRow("need not exist") << "/no/such/file" << "";
    QTest::newRow("empty") << "" << "File path cannot be empty";
    QTest::newRow("parent folder") << "/home/u/../etc/passwd" << traversal;
    // Two adjacent dots are refused anywhere, even inside a file name that climbs no folder.
    QTest::newRow("two dots in a name") << "/home/u/a..b.exe" << traversal;
    QTest::newRow("dot slash") << "./run.sh" << traversal;
    QTest::newRow("dot backslash") << ".\\run.exe" << traversal;
    QTest::newRow("escaped lower") << "/x/%2e%2e/y" << traversal;
    QTest::newRow("escaped upper") << "/x/%2E%2E/y" << traversal;
    QTest::newRow("escaped mixed case passes") << "/x/%2e%2E/y" << "";
    // The null is appended as a QChar because converting a plain C string would stop at it and
    // lose the rest.
    QTest::newRow("null byte") << QStringLiteral("/x/a") + QChar(u'\0') + QStringLiteral("b")
                               << "Path contains null bytes";
    // Holds both faults, so the expected message fixes the order of the checks.
    QTest::newRow("traversal wins over null")
        << QStringLiteral("/x/../a") + QChar(u'\0') << traversal;
}

void TestSecurityUtils::validatePath()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    // The marker shows that an accepted path leaves the error argument alone, while a refused one
    // replaces it.
    QString got = QStringLiteral("untouched");
    QCOMPARE(MCsSecurityUtils::validatePath(path, got), error.isEmpty());
    QCOMPARE(got, error.isEmpty() ? QStringLiteral("untouched") : error);
}

void TestSecurityUtils::validateProgramPath_data()
{
    QVERIFY(m_dir.isValid());
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");

    const QString exe = m_dir.filePath(QStringLiteral("tool"));
    const QString exeOther = m_dir.filePath(QStringLiteral("tool-other"));
    const QString plain = m_dir.filePath(QStringLiteral("notes.exe"));
    const QString folder = m_dir.filePath(QStringLiteral("bin"));
    const QString link = m_dir.filePath(QStringLiteral("tool-link"));
    QVERIFY(makeFile(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Mode 0401: the owner cannot execute it, yet the row expects acceptance, so an execute bit
    // for any class is enough.
    QVERIFY(makeFile(exeOther, QFile::ReadOwner | QFile::ExeOther));
    QVERIFY(makeFile(plain, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QDir().mkpath(folder));
    // QFile::link fails if the link name is already taken.
    QFile::remove(link);
    QVERIFY(QFile::link(exe, link));

    QTest::newRow("executable file without suffix") << exe << "";
    QTest::newRow("execute bit for others only") << exeOther << "";
    QTest::newRow("link to an executable") << link << "";
    QTest::newRow("system shell") << "/bin/sh" << "";
    QTest::newRow("empty") << "" << "Program path cannot be empty";
    // Would resolve to the existing executable, but is refused for its text before the file is
    // considered.
    QTest::newRow("traversal") << m_dir.filePath(QStringLiteral("x/../tool"))
                               << "Path contains invalid traversal sequences";
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("gone"))
                             << QStringLiteral("Program file does not exist: ") + m_dir.filePath(QStringLiteral("gone"));
    // Folders normally carry execute bits too, so the file type has to be tested separately from
    // the permission.
    QTest::newRow("folder") << folder << QStringLiteral("Program path is not a file: ") + folder;
    QTest::newRow("no execute bit, even named .exe")
        << plain << QStringLiteral("Program file is not executable: ") + plain;
}

void TestSecurityUtils::validateProgramPath()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    // Starts empty, so one comparison covers both outcomes: still empty on success, the full
    // message on refusal.
    QString got;
    QCOMPARE(MCsSecurityUtils::validateProgramPath(path, got), error.isEmpty());
    QCOMPARE(got, error);
}

QTEST_GUILESS_MAIN(TestSecurityUtils)
#include "tst_securityutils.moc"
