#pragma once

class CibleDessin;

// The prescription window's page as the logic reaches it: its drawing
// surface, its scroll bar and the memorised-prescription mark beside it.
class PageOrdonnance
{
public:
    virtual ~PageOrdonnance() = default;

    // The page PctOrdo; it keeps its drawing.
    virtual CibleDessin& cible() = 0;
    // Scroll bar Vsb to 0: the page back to its top.
    virtual void remonte() = 0;
    // Shows or hides ImgMemo.
    virtual void montreMemo(bool visible) = 0;
};
