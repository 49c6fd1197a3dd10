#include "platform/ui/TextoSemRecursosExternos.h"

#include <QTextCursor>
#include <QTextDocument>

namespace qrv::ui {

TextoSemRecursosExternos::TextoSemRecursosExternos(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
}

// An empty value, not a null one: given a null one the document would go on to read a file the
// address names from the disk.
QVariant TextoSemRecursosExternos::loadResource(int, const QUrl&) { return QVariant(QByteArray()); }

void TextoSemRecursosExternos::limpa() {
    clear();
    m_vazio = true;
}

void TextoSemRecursosExternos::acrescentaParagrafo(const QString& texto, const QTextCharFormat& formato) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!m_vazio) cursor.insertBlock(QTextBlockFormat(), formato);
    m_vazio = false;
    if (Qt::mightBeRichText(texto))
        cursor.insertHtml(texto);
    else
        cursor.insertText(texto, formato);
}

}  // namespace qrv::ui
