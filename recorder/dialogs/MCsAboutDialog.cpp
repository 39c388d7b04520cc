#include "recorder/dialogs/MCsAboutDialog.h"

#include "recorder/app/MCsAppPaths.h"
#include "ui_MCsAboutDialog.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QPushButton>

namespace {
const char *const kOrganization = "Vaskel Laboratory";
const char *const kLinkStyle = " text-decoration: underline; color:#0000ff;";
constexpr int kFixedHeight = 376;
constexpr int kRtlPixelSize = 16;
} // namespace

// The widgets come from MCsAboutDialog.ui (translation context "aboutdlg").
struct MCsAboutDialog::Form : Ui::aboutdlg
{
};

MCsAboutDialog::MCsAboutDialog(QWidget *parent)
    : QDialog(parent)
    , m_form(new Form)
{
    if (layoutDirection() == Qt::RightToLeft) {
        setLayoutDirection(Qt::RightToLeft);
        QFont rtlFont = font();
        rtlFont.setPixelSize(kRtlPixelSize);
        setFont(rtlFont);
    }
    buildForm();

    m_form->m_programName->setText(QString::fromLatin1(kProductName));
    m_form->m_version->setText(QStringLiteral("%1").arg(QLatin1String(kVersion)));
    m_form->m_companyInfo->setText(QStringLiteral("Copyright © %1 %2")
                                       .arg(QDate::currentDate().year())
                                       .arg(QLatin1String(kOrganization)));

    m_form->m_homepage->setText(linkHtml(productPageUrl(), homePageUrl()));
    // An address containing @ becomes a mailto link that shows the address itself; anything else
    // is opened as a page behind a translated label.
    const QString support = supportUrl();
    if (support.contains(QLatin1Char('@')))
        m_form->m_contactUs->setText(linkHtml(QStringLiteral("mailto:") + support, support));
    else
        m_form->m_contactUs->setText(linkHtml(support, QCoreApplication::translate("aboutdlg", "Contact Us")));

    setMinimumHeight(kFixedHeight);
    setMaximumHeight(kFixedHeight);
}

MCsAboutDialog::~MCsAboutDialog()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete m_form;
}

QString MCsAboutDialog::linkHtml(const QString &target, const QString &text)
{
    // The three-argument arg fills all places in one pass, so a %20 inside the target is not taken
    // for a place marker.
    return QStringLiteral("<a href=\"%1\"><span style=\"%2\">%3</span></a>")
        .arg(target.toHtmlEscaped(), QLatin1String(kLinkStyle), text.toHtmlEscaped());
}

void MCsAboutDialog::buildForm()
{
    m_form->setupUi(this);
    connect(m_form->m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void MCsAboutDialog::retranslate()
{
    m_form->retranslateUi(this);
}

void MCsAboutDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The constructor's font and direction changes also arrive here, before setupUi has run, and
    // must not reach retranslate.
    if (event->type() == QEvent::LanguageChange && m_form)
        retranslate();
}
