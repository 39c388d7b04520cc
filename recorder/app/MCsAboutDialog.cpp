#include "recorder/app/MCsAboutDialog.h"

#include "recorder/app/MCsAppPaths.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Not ASCII, so it has to be read with fromUtf8(); fromLatin1() would garble the family name.
const char *const kFontFamily = "微软雅黑";
const char *const kOrganization = "Vaskel Laboratory";
const char *const kLogo = ":/res/logo_big.png";
const char *const kLinkStyle = " text-decoration: underline; color:#0000ff;";
constexpr int kStartWidth = 418;
constexpr int kStartHeight = 563;
// Overrides kStartHeight: the dialog is first resized to 418 x 563, then the constructor pins its
// height to 376.
constexpr int kFixedHeight = 376;
constexpr int kLogoSize = 46;
constexpr int kProductNamePointSize = 17;
constexpr int kRtlPixelSize = 16;
constexpr int kLinkLabelMinWidth = 160;
constexpr int kSupportLinkMinWidth = 232;
constexpr int kOkMinHeight = 30;
constexpr int kOkMaxWidth = 100;

} // namespace

// Borrowed pointers to child widgets, which the dialog owns as their Qt parent. They are null
// until buildForm() has run, so anything that sets a text has to come after it.
struct MCsAboutDialog::Form
{
    QLabel *logo = nullptr;
    QLabel *programName = nullptr;
    QLabel *versionCaption = nullptr;
    QLabel *version = nullptr;
    QLabel *companyInfo = nullptr;
    QLabel *companyInfo2 = nullptr;
    QLabel *homepageCaption = nullptr;
    QLabel *homepage = nullptr;
    QLabel *contactCaption = nullptr;
    QLabel *contactUs = nullptr;
    QPushButton *ok = nullptr;
};

MCsAboutDialog::MCsAboutDialog(QWidget *parent)
    : QDialog(parent)
    , m_form(new Form)
{
    if (layoutDirection() == Qt::RightToLeft) {
        // Looks redundant but makes an inherited direction explicit, so the dialog no longer
        // follows later changes of its parent's or the application's direction.
        setLayoutDirection(Qt::RightToLeft);
        QFont rtlFont = font();
        // The label fonts in buildForm() name only a family, so they inherit this size from the
        // dialog. The product name sets its own point size and is not affected.
        rtlFont.setPixelSize(kRtlPixelSize);
        setFont(rtlFont);
    }
    // Has to come before the setText() calls below, which use the labels it creates.
    buildForm();

    m_form->programName->setText(QString::fromLatin1(kProductName));
    m_form->version->setText(QStringLiteral("%1").arg(QLatin1String(kVersion)));
    m_form->companyInfo->setText(QStringLiteral("Copyright © %1 %2")
                                     .arg(QDate::currentDate().year())
                                     .arg(QLatin1String(kOrganization)));

    // The visible text is the home page address, but a click opens the product page.
    m_form->homepage->setText(linkHtml(productPageUrl(), homePageUrl()));
    const QString support = supportUrl();
    // An "@" marks a mail address, which gets a mailto: target and is shown as it is. Anything
    // else is taken as a web address and hidden behind the words "Contact Us".
    if (support.contains(QLatin1Char('@')))
        m_form->contactUs->setText(linkHtml(QStringLiteral("mailto:") + support, support));
    else
        m_form->contactUs->setText(linkHtml(support, QCoreApplication::translate("aboutdlg", "Contact Us")));

    // Equal minimum and maximum fix the height, while the width can still grow from the minimum
    // set in buildForm().
    setMinimumHeight(kFixedHeight);
    setMaximumHeight(kFixedHeight);
}

MCsAboutDialog::~MCsAboutDialog()
{
    // Frees only the struct; the widgets it points to are deleted by the dialog's base class as
    // its children.
    delete m_form;
}

// Both parts are escaped, so "&" in an address becomes "&amp;" and a quote cannot end the href
// early. The three values go into one arg() call, which fills the markers in a single pass: a
// "%20" inside the target is not mistaken for marker %2, as it could be with chained calls.
QString MCsAboutDialog::linkHtml(const QString &target, const QString &text)
{
    return QStringLiteral("<a href=\"%1\"><span style=\"%2\">%3</span></a>")
        .arg(target.toHtmlEscaped(), QLatin1String(kLinkStyle), text.toHtmlEscaped());
}

void MCsAboutDialog::buildForm()
{
    setObjectName(QStringLiteral("aboutdlg"));
    resize(kStartWidth, kStartHeight);
    setMinimumWidth(kStartWidth);
    const QFont formFont(QString::fromUtf8(kFontFamily));

    auto *root = new QVBoxLayout(this);

    auto *logoRow = new QHBoxLayout();
    m_form->logo = new QLabel(this);
    m_form->logo->setObjectName(QStringLiteral("logo"));
    m_form->logo->setFixedSize(kLogoSize, kLogoSize);
    // Together with the fixed size this scales the picture to 46 x 46, whatever its own dimensions
    // are.
    m_form->logo->setScaledContents(true);
    m_form->logo->setAlignment(Qt::AlignCenter);
    m_form->logo->setFont(formFont);
    m_form->logo->setPixmap(QPixmap(QString::fromLatin1(kLogo)));
    logoRow->addStretch();
    logoRow->addWidget(m_form->logo);
    logoRow->addStretch();
    root->addLayout(logoRow);

    m_form->programName = new QLabel(this);
    m_form->programName->setObjectName(QStringLiteral("m_programName"));
    QFont nameFont(formFont);
    nameFont.setPointSize(kProductNamePointSize);
    nameFont.setBold(true);
    m_form->programName->setFont(nameFont);
    m_form->programName->setAlignment(Qt::AlignCenter);
    root->addWidget(m_form->programName);

    auto *versionRow = new QHBoxLayout();
    m_form->versionCaption = new QLabel(this);
    m_form->versionCaption->setObjectName(QStringLiteral("label_2"));
    m_form->versionCaption->setFont(formFont);
    m_form->version = new QLabel(this);
    m_form->version->setObjectName(QStringLiteral("m_version"));
    m_form->version->setFont(formFont);
    // The expanding spacers on both sides keep caption and number together in the middle, however
    // long the translated caption is.
    versionRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    versionRow->addWidget(m_form->versionCaption);
    versionRow->addWidget(m_form->version);
    versionRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    root->addLayout(versionRow);

    m_form->companyInfo = new QLabel(this);
    m_form->companyInfo->setObjectName(QStringLiteral("m_companyInfo"));
    m_form->companyInfo->setFont(formFont);
    m_form->companyInfo->setAlignment(Qt::AlignCenter);
    root->addWidget(m_form->companyInfo);
    m_form->companyInfo2 = new QLabel(this);
    m_form->companyInfo2->setObjectName(QStringLiteral("label_4"));
    m_form->companyInfo2->setFont(formFont);
    m_form->companyInfo2->setAlignment(Qt::AlignCenter);
    root->addWidget(m_form->companyInfo2);

    // Adds a sunken rule with a fixed gap of 8 pixels above and below it. The name only sets the
    // object name, so that the two rules can be told apart.
    auto addLine = [this, root](const char *name) {
        root->addItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
        auto *line = new QFrame(this);
        line->setObjectName(QLatin1String(name));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        root->addWidget(line);
        root->addItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
    };
    addLine("line");

    auto *form = new QFormLayout();
    form->setObjectName(QStringLiteral("formLayout"));
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->setHorizontalSpacing(6);

    // Creates one caption and link pair and stores both labels through the reference parameters,
    // straight into m_form. The returned row has no parent yet; the form layout takes it over in
    // addRow(). A linkMinWidth of 0 means no minimum.
    auto makeLinkRow = [this, &formFont](QLabel *&caption, const char *captionName, QLabel *&link,
                                         const char *linkName, int linkMinWidth) {
        auto *row = new QHBoxLayout();
        row->setContentsMargins(0, 0, row->contentsMargins().right(), row->contentsMargins().bottom());
        caption = new QLabel(this);
        caption->setObjectName(QLatin1String(captionName));
        // The two rows are separate layouts, so this shared minimum is what lines up the
        // right-aligned captions, as long as their texts fit into 160 pixels.
        caption->setMinimumWidth(kLinkLabelMinWidth);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setFont(formFont);
        link = new QLabel(this);
        link->setObjectName(QLatin1String(linkName));
        // The label hands a clicked link to the desktop by itself, so no slot is connected for it.
        link->setOpenExternalLinks(true);
        link->setTextFormat(Qt::RichText);
        link->setFont(formFont);
        if (linkMinWidth > 0)
            link->setMinimumWidth(linkMinWidth);
        row->addWidget(caption);
        row->addWidget(link);
        row->addStretch();
        return row;
    };
    // A row added as a single layout spans both form columns, so the captions follow the alignment
    // set in makeLinkRow and not the form's label alignment.
    form->addRow(makeLinkRow(m_form->homepageCaption, "label_8", m_form->homepage, "m_homepage", 0));
    form->addRow(makeLinkRow(m_form->contactCaption, "label_10", m_form->contactUs, "m_contactUs",
                             kSupportLinkMinWidth));
    root->addLayout(form);
    addLine("line_2");

    auto *okRow = new QHBoxLayout();
    m_form->ok = new QPushButton(this);
    m_form->ok->setObjectName(QStringLiteral("m_ok"));
    m_form->ok->setMinimumHeight(kOkMinHeight);
    m_form->ok->setMaximumWidth(kOkMaxWidth);
    okRow->addWidget(m_form->ok);
    root->addLayout(okRow);
    connect(m_form->ok, &QPushButton::clicked, this, &QDialog::accept);

    // Must stay last, because it uses the captions and the button created above.
    retranslate();
}

// Sets the texts that depend only on the translation. The context "aboutdlg" and the source texts
// are the lookup keys, so changing one here without the translation files loses its translation.
void MCsAboutDialog::retranslate()
{
    setWindowTitle(QCoreApplication::translate("aboutdlg", "About us"));
    m_form->versionCaption->setText(QCoreApplication::translate("aboutdlg", "Version: "));
    m_form->companyInfo2->setText(QCoreApplication::translate("aboutdlg", "Recording made simple for everyone."));
    m_form->homepageCaption->setText(QCoreApplication::translate("aboutdlg", "Home Page:"));
    m_form->contactCaption->setText(QCoreApplication::translate("aboutdlg", "Support Center:"));
    m_form->ok->setText(QCoreApplication::translate("aboutdlg", "OK"));
    m_form->ok->setProperty("type", QStringLiteral("small"));
}

void MCsAboutDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The font change in the constructor also arrives here, before the labels exist; the test for
    // LanguageChange keeps such events away from retranslate().
    if (event->type() == QEvent::LanguageChange && m_form)
        retranslate();
}
