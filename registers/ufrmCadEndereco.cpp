/*
 * Holds what the address registers share: locking the parent picker as an edit starts and ends,
 * showing a parent's names from its key, and the checks before a save. The toolbar handlers call
 * the base class first and then read NaoInclui, NaoAltera or Op to learn what became of the
 * operation. tbtGravaClick saves through the virtual GravaRegistro, which the checked variant
 * overrides to look for equal names first and similar ones after.
 */
#include "registers/ufrmCadEndereco.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "registers/Seletores.h"
#include "registers/ufrmNomesSemelhantes.h"

using qrv::registers::EscolheNoCadastro;
using qrv::registers::ExecutaSemelhantes;
using namespace qrv::janelas;

// ---- TfrmCadEndereco -----------------------------------------------------------------------------

TfrmCadEndereco::TfrmCadEndereco(QWidget* parent) : TfrmCad_SP(parent) {}

bool TfrmCadEndereco::EscolheNaJanela(const TClasseJanela& classe, int& chave) {
    return EscolheNoCadastro(*this, classe, chave);
}

void TfrmCadEndereco::TravaPai(bool travado) {
    if (QLabel* aviso = AvisoDoPai()) aviso->setVisible(travado);
    if (QAbstractButton* botao = BotaoDoPai()) botao->setEnabled(!travado);
}

void TfrmCadEndereco::MostraNomes(const QString& sql, const QVariant& id, const QList<QLineEdit*>& edits) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(sql);
    q.bind(QStringLiteral("id"), id).open();
    // Edit i takes column i of the first row, so the column order of the SELECT must match the
    // order of the list.
    for (int i = 0; i < edits.size(); ++i) edits.at(i)->setText(q.isEmpty() ? QString() : q.value(i).toString().trimmed());
}

void TfrmCadEndereco::MostraCidade(int idCidade, QLineEdit* cidade, QLineEdit* estado, QLineEdit* uf) {
    MostraNomes(QStringLiteral("SELECT RTRIM(C.nmCidade) AS nmCidade, RTRIM(E.nmEstado) AS nmEstado, "
                               "RTRIM(E.sgEstado) AS sgEstado FROM tbgCidade C, tbgEstado E "
                               "WHERE C.idEstado = E.idEstado AND C.idCidade = :id"),
                idCidade, {cidade, estado, uf});
}

void TfrmCadEndereco::FormShow() {
    TfrmCad_SP::FormShow();
    Homologa = objLocal->Permitido(kCodigoHomologacao);
    TravaPai(false);
}

void TfrmCadEndereco::tbtIncluiClick() {
    TfrmCad_SP::tbtIncluiClick();
    // With NaoInclui set, the current parent and its lock stay as they were.
    if (NaoInclui) return;
    ZeraPai();
    TravaPai(false);
}

void TfrmCadEndereco::tbtAlteraClick() {
    TfrmCad_SP::tbtAlteraClick();
    if (!NaoAltera) TravaPai(true);
}

void TfrmCadEndereco::tbtCancelaClick() {
    TfrmCad_SP::tbtCancelaClick();
    TravaPai(false);
}

void TfrmCadEndereco::tbtGravaClick() {
    GravaRegistro();
    // Op still at i or u means the edit goes on, for example after a refused name, so the lock is
    // left alone.
    if (Op != TOperacao::i && Op != TOperacao::u) TravaPai(false);
}

// ---- TfrmCadEnderecoVerificado --------------------------------------------------------------------

TfrmCadEnderecoVerificado::TfrmCadEnderecoVerificado(qrv::registers::TNivel nivel, QWidget* parent)
    : TfrmCadEndereco(parent), m_nivel(nivel) {}

bool TfrmCadEnderecoVerificado::ExisteIgual() {
    // While altering, the record's own key is passed as the one to leave out, or an unchanged name
    // would count as its own duplicate.
    const int excluido = Op == TOperacao::u ? ChaveID : 0;
    if (qrv::registers::ContaIguais(DM->ADOConnection1, m_nivel, NomeDigitado(), NomesDosPais(), excluido) == 0)
        return false;
    MSG_OK(MensagemDeNomeIgual(Op == TOperacao::i), true);
    return true;
}

int TfrmCadEnderecoVerificado::VerificaSemelhantes() {
    std::unique_ptr<TfrmNomesSemelhantes> dialogo = CriaSemelhantes();
    dialogo->idExcluido = Op == TOperacao::u ? ChaveID : 0;
    return ExecutaSemelhantes(*dialogo);
}

void TfrmCadEnderecoVerificado::GravaRegistro() {
    if (!PodeVerificar()) return;
    // When the operation, the typed name and the remembered one call for no checks, the save goes
    // ahead at once.
    if (!qrv::registers::VerificacoesNecessarias(Op, NomeDigitado(), NomeLembrado)) {
        Grava();
        return;
    }
    if (ExisteIgual()) return;
    const int escolhido = VerificaSemelhantes();
    // Closed without a choice: nothing is saved and the typing stays as it is.
    if (escolhido < 0) return;
    if (escolhido > 0) {
        // The existing row instead of what was typed: shown, and handed back by a picker.
        ChaveID = escolhido;
        Operacao(TOperacao::b);
        PGC->setCurrentWidget(tbsLista);
    }
    Grava();
}
