#pragma once

#include <QString>

// The recorder's interface language for the whole process: one translator,
// loaded from the translations built into the program, Qt's own translation
// for the standard buttons, and the layout direction that goes with the
// language. Interface thread only.
class MCsInterfaceLanguage
{
public:
    static constexpr const char *kTranslationPattern = ":/res/translations/purlwavex_%1.qm";

    // Installs the translation for a language code in place of the one before
    // ("en" keeps the built-in texts and only adds their plural forms), with
    // Qt's own translation where the system has one, and sets the layout
    // direction (right to left for "ar"). A translation that cannot be loaded
    // is logged and leaves the built-in texts.
    static void apply(const QString &code);
};
