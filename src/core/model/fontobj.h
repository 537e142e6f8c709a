/*
 * Holds a font as four plain values, with bold, italic and underline as views on single bits of
 * the style. The three flag setters go through setBit to SetStyle, so they notify only when the
 * style really changes, while SetColor just stores.
 */
#pragma once

#include "core/model/baseobjlist.h"

namespace core {

// A font description: name, colour, size and a style bit set (1 bold, 2 italic, 0x10 underline).
class TFontObj : public TBaseObjList {
    PAGEWING_MODEL_CLASS(TFontObj)
public:
    // Masks, not bit positions, so they combine by OR: bold with underline is 1 | 0x10 = 0x11.
    static constexpr quint32 BoldBit = 1;
    static constexpr quint32 ItalicBit = 2;
    static constexpr quint32 UnderlineBit = 0x10;

    explicit TFontObj(TBaseObj* AParent = nullptr);

    QString Name() const { return m_Name; }
    void SetName(const QString& value);
    qint32 Color() const { return m_Color; }
    void SetColor(qint32 value) { m_Color = value; } // no notification
    qint32 Size() const { return m_Size; }
    void SetSize(qint32 value);
    quint32 Style() const { return m_Style; }
    // Replaces the whole set, including bits that have no accessor here.
    void SetStyle(quint32 value);

    bool GetBold() const { return m_Style & BoldBit; }
    bool GetItalic() const { return m_Style & ItalicBit; }
    bool GetUnderline() const { return m_Style & UnderlineBit; }
    void SetBold(bool on) { setBit(BoldBit, on); }
    void SetItalic(bool on) { setBit(ItalicBit, on); }
    void SetUnderline(bool on) { setBit(UnderlineBit, on); }

private:
    void setBit(quint32 bit, bool on);

    QString m_Name;
    qint32 m_Color = 0;
    qint32 m_Size = 0;
    quint32 m_Style = 0;
};

} // namespace core
