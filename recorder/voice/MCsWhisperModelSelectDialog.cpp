#include "recorder/voice/MCsWhisperModelSelectDialog.h"

#include <QBrush>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kDialogWidth = 520;
constexpr int kDialogHeight = 360;
constexpr int kNameWidth = 20;
constexpr int kPrecisionWidth = 10;
constexpr qint64 kBytesPerMb = 1048576;
// Room above and below a row's text, so descenders and underscores ("q5_1")
// are not cut off at the row's bottom edge.
constexpr int kRowMarginPx = 3;
} // namespace

MCsWhisperModelSelectDialog::MCsWhisperModelSelectDialog(QWidget *parent, const MCsWhisperModelCatalog &catalog)
    : QDialog(parent)
    , m_catalog(catalog)
{
    setWindowTitle(tr("Select a Voice to Text Model to download"));
    resize(kDialogWidth, kDialogHeight);
    setupUi();
    populate();
    m_ok->setEnabled(selectedIndex >= 0);
}

void MCsWhisperModelSelectDialog::setupUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Please select a Voice to Text model to download:"), this);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(label);
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The rows are padded into columns; they line up only in a fixed-pitch font.
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_list, 1);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &MCsWhisperModelSelectDialog::onSelectionChanged);
    auto *row = new QHBoxLayout;
    row->addStretch();
    m_ok = new QPushButton(tr("OK"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString MCsWhisperModelSelectDialog::rowText(const MCsWhisperModelInfo &model)
{
    QString name;
    if (model.modelName == QLatin1String("base"))
        name = tr("Base");
    else if (model.modelName == QLatin1String("medium"))
        name = tr("Medium");
    else if (model.modelName == QLatin1String("best"))
        name = tr("Best");
    else
        // Names without a display name of their own ("large-v3", "tiny.en")
        // are shown as the catalogue writes them, so every row can be told apart.
        name = model.modelName;
    return QStringLiteral("%1 | %2 | %3 MB")
        .arg(name.leftJustified(kNameWidth, QLatin1Char(' '), true),
             model.precision.leftJustified(kPrecisionWidth, QLatin1Char(' '), true))
        .arg(model.fileSizeBytes / kBytesPerMb);
}

void MCsWhisperModelSelectDialog::populate()
{
    m_list->clear();
    selectedIndex = -1;
    QListWidgetItem *first = nullptr;
    for (int i = 0; i < m_catalog.models.size(); ++i) {
        const MCsWhisperModelInfo &m = m_catalog.models.at(i);
        auto *item = new QListWidgetItem(rowText(m), m_list);
        const QFontMetrics metrics(m_list->font());
        item->setSizeHint(QSize(metrics.horizontalAdvance(item->text()) + 2 * kRowMarginPx,
                                metrics.height() + 2 * kRowMarginPx));
        item->setData(Qt::UserRole, i);
        if (m.isDownloaded) {
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
            item->setForeground(QBrush(Qt::gray));
            item->setToolTip(m.localPath);
        } else if (!first) {
            first = item;
        }
    }
    if (first)
        m_list->setCurrentItem(first);
}

void MCsWhisperModelSelectDialog::onSelectionChanged()
{
    QListWidgetItem *item = m_list->currentItem();
    // A downloaded model's row can become current by keyboard; it is still
    // not a choice.
    selectedIndex = item && (item->flags() & Qt::ItemIsSelectable) ? item->data(Qt::UserRole).toInt() : -1;
    m_ok->setEnabled(selectedIndex >= 0);
}
