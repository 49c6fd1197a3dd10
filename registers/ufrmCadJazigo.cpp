/*
 * Registers single plots, adding the list columns, the duplicate count and the save checks to what
 * TfrmCadRegistroDeJazigo provides. The constructor hands its widgets to that base class, whose
 * idSetor and idQuadra hold the picked sector and block. A save counts duplicates, checks the
 * fields one after another and calls the base save only when nothing was refused.
 */
#include "registers/ufrmCadJazigo.h"

#include "ui_ufrmCadJazigo.h"

#include "app/CadastrosAusentes.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"

QRV_REGISTRA_JANELA(TfrmCadJazigo)

TfrmCadJazigo::TfrmCadJazigo(QWidget* parent)
    : TfrmCadRegistroDeJazigo({false, QString(), QStringLiteral("SELECIONE UM SETOR"), QStringLiteral("SELECIONE UMA QUADRA"),
                               QStringLiteral("Escolha Antes o Setor"), false},
                              parent),
      ui(std::make_unique<Ui::TfrmCadJazigo>()) {
    MontaDados(*ui);
    cmbLocalizaPor->addItems(
        {QStringLiteral("Cód. Jazigo"), QStringLiteral("Local"), QStringLiteral("Setor"), QStringLiteral("Quadra")});
    // The controls go by position, so two of the same kind swapped here would still compile. They
    // must exist already, hence the call after MontaDados.
    LigaControles(ui->cbbLocal, ui->cbbTipo, ui->edtJazigo, ui->edtSetor, ui->btnSetor, ui->edtQuadra, ui->btnQuadra);
    MaiusculasAoDigitar(ui->edtJazigo);
}

TfrmCadJazigo::~TfrmCadJazigo() = default;

void TfrmCadJazigo::SetVisible() {
    AdicionaColuna(QStringLiteral("cdJazigo"), QStringLiteral("Cód. Jazigo"), 80, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdSetor"), QStringLiteral("Setor"), 50, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdQuadra"), QStringLiteral("Quadra"), 50, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdContrato"), QStringLiteral("Cód. Contrato"), 80, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmLocal"), QStringLiteral("Local"), 200, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmTipoJazigo"), QStringLiteral("Tipo Jazigo"), 170, dbg, TSemFormato);
}

void TfrmCadJazigo::Foco() { ui->edtJazigo->setFocus(); }

// Plots and vertical drawers with the code, sector code, block code and place typed, the plot shown
// left out.
int TfrmCadJazigo::VerificaDuplicidade() {
    // Both sides are upper-cased and the typed text is trimmed, so "12a " matches a stored "12A".
    // A new record sends 0 as the id, which leaves out no plot with a positive key. Plot 57 saved
    // again under its own code is left out by its id and counts 0.
    return Volte(QStringLiteral("SELECT COUNT(*) AS qtd FROM vwJazigo WHERE UPPER(cdJazigo) = UPPER(:cd) "
                                        "AND UPPER(cdSetor) = UPPER(:setor) AND UPPER(cdQuadra) = UPPER(:quadra) "
                                        "AND idLocal = :idLocal AND idJazigo <> :id"),
                         QStringLiteral("qtd"),
                         {{"cd", ui->edtJazigo->text().trimmed()},
                          {"setor", ui->edtSetor->text().trimmed()},
                          {"quadra", ui->edtQuadra->text().trimmed()},
                          {"idLocal", CbbChave(ui->cbbLocal)},
                          {"id", ChaveID > 0 ? ChaveID : 0}})
        .toInt();
}

void TfrmCadJazigo::tbtGravaClick() {
    // Counted before the fields are checked, but looked at only after them: with a field still
    // missing the count says nothing useful, and that field's own message comes first.
    Duplicado = VerificaDuplicidade();
    // Returns nothing, so each check below can show its message, move the focus and leave the save
    // in one statement.
    auto recusa = [this](const QString& mensagem, QWidget* foco) {
        MSG_OK(mensagem, true);
        foco->setFocus();
    };
    if (ui->edtJazigo->text().trimmed().isEmpty()) return recusa(QStringLiteral("O Código do Jazigo é Obrigatório!"), ui->edtJazigo);
    // The picked keys are tested and not the text, so a code standing in the field without a
    // picked sector or block is refused.
    if (idSetor <= 0) return recusa(QStringLiteral("O Setor do Jazigo é Obrigatório!"), ui->edtSetor);
    if (idQuadra <= 0) return recusa(QStringLiteral("A Quadra do Jazigo é Obrigatório!"), ui->edtQuadra);
    // An empty list, read again in case a type was registered meanwhile, says where types are registered.
    if (ui->cbbTipo->count() <= 1) MontaTipoJazigo();
    // Read after the possible refill above, so the check judges the list as it now stands.
    if (CbbChave(ui->cbbTipo) <= 0)
        return recusa(qrv::app::MensagemDaEscolhaObrigatoria(*ui->cbbTipo, qrv::app::CadastroAusente::TipoDeJazigo,
                                                             QStringLiteral("O Tipo do Jazigo é Obrigatório!")),
                      ui->cbbTipo);
    if (CbbChave(ui->cbbLocal) <= 0) return recusa(QStringLiteral("O Local do Jazigo é Obrigatório!"), ui->cbbLocal);
    // A change to another plot's code is refused like an insert.
    if (Duplicado > 0)
        return recusa(QStringLiteral("Já existe um Jazigo com este Código, neste mesmo Setor, Quadra e Local!"), ui->edtJazigo);
    TfrmCadRegistroDeJazigo::tbtGravaClick();
}
