#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The "About us" box: logo, product name and version, the maker and links to
// its home page and support centre for the interface language. Interface thread only.
class MCsAboutDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *kProductName = "Vasko Purlwave X";
    static constexpr const char *kVersion = "3.0.1";

    explicit MCsAboutDialog(QWidget *parent = nullptr);
    ~MCsAboutDialog() override;

    // The HTML anchor the link labels show.
    static QString linkHtml(const QString &target, const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Form;
    void buildForm();
    void retranslate();

    Form *m_form = nullptr;
};
