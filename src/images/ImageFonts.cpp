#include "images/ImageFonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace {
struct Face
{
    const char *file;
    const char *fallback;
};

const QString kFontRoot = QStringLiteral("/usr/share/fonts/truetype/");

// Family name of a packaged font file, registered once; the fallback family when the
// file is not installed (the picture still comes out, in another face).
QString family(const Face &face)
{
    static QHash<QString, QString> loaded;
    const QString file = QString::fromLatin1(face.file);
    auto it = loaded.constFind(file);
    if (it != loaded.constEnd())
        return *it;
    const int id = QFontDatabase::addApplicationFont(kFontRoot + file);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    const QString name = families.isEmpty() ? QString::fromLatin1(face.fallback) : families.constFirst();
    loaded.insert(file, name);
    return name;
}

QFont font(const Face &face, int pixels, int weight, bool italic)
{
    QFont f(family(face));
    f.setPixelSize(pixels);
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

const Face kDigital{"dseg/DSEG7Classic-Bold.ttf", "Monospace"};
const Face kOpenSans{"open-sans/OpenSans-Regular.ttf", "Sans Serif"};
const Face kOpenSansBold{"open-sans/OpenSans-Bold.ttf", "Sans Serif"};
const Face kOpenSansBoldItalic{"open-sans/OpenSans-BoldItalic.ttf", "Sans Serif"};
const Face kOpenSansSemibold{"open-sans/OpenSans-Semibold.ttf", "Sans Serif"};
const Face kDejaVuBold{"dejavu/DejaVuSans-Bold.ttf", "Sans Serif"};
} // namespace

namespace ImageFonts {

const double kDigitalFigureHeight = 0.78;

QFont digital(int pixels)
{
    // DSEG7's figures fill its whole em and are broad; the design's face has figures about
    // about three quarters of its height tall and a little over half of it wide.
    QFont f = font(kDigital, qRound(pixels * kDigitalFigureHeight), QFont::Bold, false);
    f.setStretch(90);
    return f;
}

QFont openSans(int pixels, bool bold)
{
    return bold ? font(kOpenSansBold, pixels, QFont::Bold, false) : font(kOpenSans, pixels, QFont::Normal, false);
}

QFont nameFace(int pixels) { return font(kOpenSansBoldItalic, pixels, QFont::Bold, true); }

QFont futura(int pixels) { return font(kOpenSansSemibold, pixels, QFont::DemiBold, false); }

QFont verdanaBold(int pixels) { return font(kDejaVuBold, pixels, QFont::Bold, false); }

} // namespace ImageFonts
