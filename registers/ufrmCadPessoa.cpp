/*
 * Holds what the two person registers have in common: the procedures and their key, the conditions
 * a MontaQry override appends, and the check made when a document edit loses focus. Each condition
 * helper binds its parameter to QRY as it returns its text, so QRY must be cleared before the
 * helpers run, not after. Lookups go through qryDados and leave the list in QRY alone.
 */
#include "registers/ufrmCadPessoa.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "registers/ConsultaDePessoas.h"

#include <QEvent>

TfrmCadPessoa::TfrmCadPessoa(const QString& insere, const QString& altera, const QString& exclui, QWidget* parent)
    : TfrmCad_SP(parent), qryDados(DM->ADOConnection1) {
    SPI.setProcedureName(insere);
    SPU.setProcedureName(altera);
    SPD.setProcedureName(exclui);
}

void TfrmCadPessoa::LimitaPelaAssinatura(const QList<QPair<QLineEdit*, QString>>& edits) {
    for (const auto& [edit, parametro] : edits) edit->setMaxLength(SPI.param(parametro).size);
}

void TfrmCadPessoa::FormShow() {
    TfrmCad_SP::FormShow();
    // The call is virtual, so an opener that set Inclui also gets the derived register's own
    // preparation of an empty record.
    if (Inclui) tbtIncluiClick();
}

void TfrmCadPessoa::SetDelete() { SPD.setValue("@idPessoa", ChaveID); }

void TfrmCadPessoa::SetKey() { ChaveID = SPI.asInteger("@idPessoa"); }

QString TfrmCadPessoa::CondicaoNome(const QString& alias) {
    return QStringLiteral(" AND ") +
           qrv::registers::CondicaoNomeDaPessoa(QRY, alias, EdtTextoLocaliza->text(), QStringLiteral("TextoLocaliza"));
}

QString TfrmCadPessoa::CondicaoIgual(const QString& coluna, const QString& valor) {
    QRY.bind(QStringLiteral("Texto"), valor);
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" = :Texto");
}

QString TfrmCadPessoa::CondicaoLocalizaID(const QString& colunaChave) {
    if (!LocalizaID) return QString();
    LocalizaID = false;
    QRY.bind(QStringLiteral("Localiza"), ChaveID);
    return QStringLiteral(" AND ") + colunaChave + QStringLiteral(" = :Localiza");
}

void TfrmCadPessoa::AvisaSeExiste(const QString& tabela, const QString& coluna, const QString& valor,
                                  const QString& mensagem) {
    qryDados.clear();
    qryDados.setSql(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE ") + coluna + QStringLiteral(" = :v"));
    qryDados.bind(QStringLiteral("v"), valor).open();
    const bool existe = !qryDados.isEmpty();
    qryDados.close();
    if (existe) MSG_OK(mensagem);
}

void TfrmCadPessoa::AoSair(QWidget* edit, std::function<void()> saida) {
    // One edit is watched per window: a second call replaces both the edit and its action.
    m_editVigiado = edit;
    m_saida = std::move(saida);
    edit->installEventFilter(this);
}

bool TfrmCadPessoa::eventFilter(QObject* obj, QEvent* event) {
    // The filter runs before the edit handles its own focus loss, and the event still goes on to
    // the base.
    if (obj == m_editVigiado && event->type() == QEvent::FocusOut && tbsDados->isEnabled() && m_saida) m_saida();
    return TfrmCad_SP::eventFilter(obj, event);
}
