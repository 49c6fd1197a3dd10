#pragma once
// TfrmCadPessoa: what the natural- and the legal-person registers share. Both start inserting when an
// opener sets Inclui, and list only ChaveID first when it sets LocalizaID; both search names through
// the folded, indexed name of the person record; both warn of a document already registered on
// leaving its edit; insert, update and delete procedures take the key @idPessoa.
#include "app/windows/ufrmCad_SP.h"

#include <QList>
#include <QPair>
#include <functional>

class TfrmCadPessoa : public TfrmCad_SP {
    Q_OBJECT
public:
    bool Inclui = false;
    bool LocalizaID = false;

protected:
    // The insert, update and delete procedures (their parameters come from their signatures).
    TfrmCadPessoa(const QString& insere, const QString& altera, const QString& exclui, QWidget* parent);
    // Each edit takes no more characters than the insert's parameter it is written to.
    void LimitaPelaAssinatura(const QList<QPair<QLineEdit*, QString>>& edits);

    void FormShow() override;
    void SetDelete() override;
    void SetKey() override;

    // Pieces of MontaQry, each binding its own parameter to QRY: the registered name of the person
    // read as `alias` contains the typed text (accents and case ignored), the column equals `valor`,
    // and, once after LocalizaID was set, the key column equals ChaveID (empty text otherwise).
    QString CondicaoNome(const QString& alias);
    QString CondicaoIgual(const QString& coluna, const QString& valor);
    QString CondicaoLocalizaID(const QString& colunaChave);

    // Shows `mensagem` (information) when a row of `tabela` has `coluna` equal to `valor`; the
    // record's own row counts too.
    void AvisaSeExiste(const QString& tabela, const QString& coluna, const QString& valor, const QString& mensagem);

    // Runs `saida` when the user leaves `edit` while the data page is enabled.
    void AoSair(QWidget* edit, std::function<void()> saida);
    bool eventFilter(QObject* obj, QEvent* event) override;

    qrv::db::Query qryDados;

private:
    QWidget* m_editVigiado = nullptr;
    std::function<void()> m_saida;
};
