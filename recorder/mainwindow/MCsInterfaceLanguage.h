#pragma once

#include <QString>

// The recorder's interface language for the whole process: one translator,
// loaded from the translations built into the program, and the layout
// direction that goes with the language. Interface thread only.
class MCsInterfaceLanguage
{
public:
    static constexpr const char *kTranslationPattern = ":/res/translations/purlwavex_%1.qm";

    // Installs the translation for a language code ("en" uses the built-in
    // texts) in place of the one before, and sets the layout direction (right
    // to left for "ar"). A translation that cannot be loaded is logged and
    // leaves the built-in texts.
    static void apply(const QString &code);
};
