#include "session/summary_svg_text.h"

#include <QRegularExpression>
#include <QString>

namespace kestrin {
namespace {

// One text element as QSvgGenerator writes it: its attributes before x, x, the rest of its
// attributes (from y on), then the text.
const QRegularExpression& TextElement() {
    static const QRegularExpression element(
        QStringLiteral(R"re(<text ([^>]*?) x="([^"]*)" (y="[^"]*"[^>]*)>([^<]*)</text>\s*)re"));
    return element;
}

QString FontListAttribute() {
    return QStringLiteral("font-family=\"%1\"")
        .arg(QString::fromUtf8(kSvgFontFamilies).replace(u'"', QStringLiteral("&quot;")));
}

}  // namespace

QByteArray WithWholeTexts(const QByteArray& svg) {
    const QString text = QString::fromUtf8(svg);
    QString joined;
    joined.reserve(text.size());
    qsizetype copied = 0;
    QRegularExpressionMatchIterator elements = TextElement().globalMatch(text);
    QRegularExpressionMatch open;  // the text being joined, not yet written
    QString openText;
    const auto close = [&] {
        if (open.hasMatch()) {
            joined += QStringLiteral("<text %1 x=\"%2\" %3>%4</text>\n")
                          .arg(open.captured(1), open.captured(2), open.captured(3), openText);
        }
        open = QRegularExpressionMatch();
    };
    while (elements.hasNext()) {
        const QRegularExpressionMatch element = elements.next();
        const bool continues = open.hasMatch() && element.capturedStart() == copied &&
                               element.captured(1) == open.captured(1) &&
                               element.captured(3) == open.captured(3);
        if (continues) {
            // A piece of the same text, drawn right after the piece before on the same line.
            openText += element.captured(4);
        } else {
            close();
            joined += QStringView(text).mid(copied, element.capturedStart() - copied);
            open = element;
            openText = element.captured(4);
        }
        copied = element.capturedEnd();
    }
    close();
    joined += QStringView(text).mid(copied);
    static const QRegularExpression family(QStringLiteral(R"re(font-family="[^"]*")re"));
    joined.replace(family, FontListAttribute());
    return joined.toUtf8();
}

}  // namespace kestrin
