/*
 * Turns a Layout and its Data into a Document of placed bands. Paginator walks the groups in
 * order, placing each group's header, its detail rows with every second row shaded, and its
 * footer, then the summary. It opens a new page when the next band would cross the page footer. A
 * receipt layout instead gets a single page as tall as its content. Each Page keeps copies of the
 * report fields and pictures, so expand() and texts() can fill placeholders from a page alone.
 */
#include "reports/ReportPages.h"

namespace Report {

// Scans for "{" … "}" pairs and copies text outside them unchanged. A name is looked up as PAGE,
// then PAGES, then the band's values, then the report fields, and an unknown name expands to
// nothing. Example: "Pag.: {PAGE}/{PAGES}" on page 2 of 5 gives "Pag.: 2/5". A "{" with no later
// "}" is copied literally along with the rest of the text.
QString Page::expand(const QString &text, const Values &values) const
{
    if (!text.contains(QLatin1Char('{')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('}'), open);
        if (close < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, open - i);
        const QString name = text.mid(open + 1, close - open - 1);
        if (name == QLatin1String("PAGE"))
            out += QString::number(number);
        else if (name == QLatin1String("PAGES"))
            out += QString::number(count);
        else if (const auto v = values.constFind(name); v != values.constEnd())
            out += *v;
        else
            out += fields.value(name);
        i = close + 1;
    }
    return out;
}

// Texts of every Text item as they will print, skipping those that expand to empty.
QStringList Page::texts() const
{
    QStringList out;
    for (const PlacedBand &placed : bands)
        for (const Item &item : placed.band.items)
            if (item.kind == Item::Kind::Text) {
                const QString t = expand(item.text, placed.values);
                if (!t.isEmpty())
                    out << t;
            }
    return out;
}

namespace {

class Paginator
{
public:
    Paginator(const Layout &layout, const Data &data) : m_layout(layout), m_data(data) {}

    QList<Page> run()
    {
        if (m_layout.receipt())
            return {receipt()};
        newPage();
        for (qsizetype g = 0; g < m_data.groups.size(); ++g) {
            const Group &group = m_data.groups.at(g);
            // A group's heading never ends a page without its first line, nor a named heading
            // over later groups without the next group's heading and first line.
            double first = group.details.isEmpty() ? 0.0 : m_layout.detail.heightMm;
            // Example: a named heading with no details of its own, followed by a group whose
            // header is 8 mm and whose detail is 5 mm, asks for 13 mm of room below it.
            if (group.details.isEmpty() && !group.headerBand.isEmpty() && g + 1 < m_data.groups.size()) {
                const Group &next = m_data.groups.at(g + 1);
                first = header(next).heightMm + (next.details.isEmpty() ? 0.0 : m_layout.detail.heightMm);
            }
            place(header(group), group.header, false, first);
            for (int i = 0; i < group.details.size(); ++i)
                place(m_layout.detail, group.details.at(i), i % 2 == 1);
            place(m_layout.groupFooter, group.footer, false);
        }
        place(m_layout.summary, {}, false);
        finishPage();
        // count is known only once all pages exist, so it is filled in last.
        for (Page &page : m_pages)
            page.count = int(m_pages.size());
        return m_pages;
    }

private:
    // A headerBand with no matching entry in Layout::headers falls back to groupHeader.
    const Band &header(const Group &group) const
    {
        if (group.headerBand.isEmpty())
            return m_layout.groupHeader;
        const auto band = m_layout.headers.constFind(group.headerBand);
        return band == m_layout.headers.constEnd() ? m_layout.groupHeader : *band;
    }

    // The page footer is pinned here. With a 297 mm page, a 6 mm margin and a 9.5 mm footer,
    // flowing bands must end by 281.5 mm.
    double bottom() const
    {
        return m_layout.pageMm.height() - m_layout.marginsMm.bottom() - m_layout.pageFooter.heightMm;
    }

    Page blankPage(const QSizeF &size) const
    {
        Page page;
        page.sizeMm = size;
        page.marginsMm = m_layout.marginsMm;
        page.fields = m_data.fields;
        page.images = m_data.images;
        page.drawings = m_data.drawings;
        // Numbered before the current page is appended, so the first page is 1.
        page.number = int(m_pages.size()) + 1;
        return page;
    }

    void newPage()
    {
        m_page = blankPage(m_layout.pageMm);
        m_y = m_layout.marginsMm.top();
        m_fresh = true;
        if (m_layout.pageHeader.heightMm > 0) {
            m_page.bands.append({m_layout.pageHeader, {}, m_y, false});
            m_y += m_layout.pageHeader.heightMm;
        }
    }

    void finishPage()
    {
        if (m_layout.pageFooter.heightMm > 0)
            m_page.bands.append({m_layout.pageFooter, {}, bottom(), false});
        m_pages.append(m_page);
    }

    // keepWithNext adds room for what must follow on the same page. m_fresh is true while a page
    // holds nothing but its page header, which keeps an oversized band from opening empty pages
    // forever. Zero-height bands are skipped, so an unset band never breaks a page.
    void place(const Band &band, const Values &values, bool shaded, double keepWithNext = 0.0)
    {
        if (band.heightMm <= 0)
            return;
        // A band taller than a whole page still goes on a page of its own.
        if (m_y + band.heightMm + keepWithNext > bottom() && !m_fresh) {
            finishPage();
            newPage();
        }
        m_page.bands.append({band, values, m_y, shaded});
        m_y += band.heightMm;
        m_fresh = false;
    }

    // Receipt paper: everything on one page, as long as it needs.
    Page receipt()
    {
        double y = m_layout.marginsMm.top();
        QList<PlacedBand> bands;
        auto add = [&](const Band &band, const Values &values, bool shaded) {
            if (band.heightMm <= 0)
                return;
            bands.append({band, values, y, shaded});
            y += band.heightMm;
        };
        add(m_layout.pageHeader, {}, false);
        for (const Group &group : m_data.groups) {
            add(header(group), group.header, false);
            for (int i = 0; i < group.details.size(); ++i)
                add(m_layout.detail, group.details.at(i), i % 2 == 1);
            add(m_layout.groupFooter, group.footer, false);
        }
        add(m_layout.summary, {}, false);
        add(m_layout.pageFooter, {}, false);
        // The page footer is placed right after the summary, not at a bottom edge. The page height
        // is the content height plus the bottom margin.
        Page page = blankPage(QSizeF(m_layout.pageMm.width(), y + m_layout.marginsMm.bottom()));
        page.bands = bands;
        return page;
    }

    const Layout &m_layout;
    const Data &m_data;
    QList<Page> m_pages;
    Page m_page;
    double m_y = 0.0;
    bool m_fresh = true;
};

} // namespace

Document paginate(const Layout &layout, const Data &data, const QString &title)
{
    Document doc;
    doc.title = title;
    doc.pages = Paginator(layout, data).run();
    return doc;
}

} // namespace Report
