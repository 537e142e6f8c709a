#include "core/viewer/projectlayout.h"

#include "core/colorutils.h"
#include "core/project/projectparts.h"
#include "core/viewer/layoutparts.h"

namespace core {

void FillTitleFromFont(TKtitle& title, const core::TMyFont& font)
{
    title.font = font.Name();
    title.size = font.Size();
    title.bold = font.GetBold();
    title.italic = font.GetItalic();
    title.underline = font.GetUnderline();
    title.color = core::BgrToRgb(quint32(font.Color()));
    title.url = font.Url();
}

void FillBrandFromLogo(TKbrand& brand, const core::TLogo& logo)
{
    brand.background = QStringLiteral("image(%1)").arg(logo.UseLogo() ? logo.ImagePath() : QString());
    brand.url = logo.Url();
    brand.width = logo.Width();
    brand.height = logo.Height();
    brand.target = logo.Target();
    brand.alpha = 1 - logo.ImageTrans() / 10.0;
}

} // namespace core
