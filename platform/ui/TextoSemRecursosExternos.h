#pragma once
// A read-only text browser for HTML that comes from the database: it shows the markup but never loads
// a resource the text names (pictures, style sheets, links on a server or on disk) and never follows
// a link, so a note cannot make the workstation reach out anywhere.
#include <QTextBrowser>

namespace qrv::ui {

class TextoSemRecursosExternos : public QTextBrowser {
    Q_OBJECT
public:
    explicit TextoSemRecursosExternos(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
    // Empties the text.
    void limpa();
    // Appends `texto` as a new paragraph: as HTML when it looks like markup, else as plain text in
    // `formato`.
    void acrescentaParagrafo(const QString& texto, const QTextCharFormat& formato = QTextCharFormat());

private:
    bool m_vazio = true;  // no paragraph appended since the last limpa()
};

}  // namespace qrv::ui
