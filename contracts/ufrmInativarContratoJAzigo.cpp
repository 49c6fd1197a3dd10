/*
 * The list on screen decides what is inactivated: the rows still in it when the button is pressed
 * are sent, and the window does not search for candidates again first. Filtering fills the list by
 * type, branch and date, and Delete takes single rows out. Each row carries its key and its type
 * text, from which the records to send are rebuilt. After a success the list is loaded again with
 * the filters as they then stand.
 */
#include "contracts/ufrmInativarContratoJAzigo.h"

#include "ui_ufrmInativarContratoJAzigo.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/InativacaoDeContratos.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "platform/ui/ItemComChave.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmInativarContratoJAzigo)

using namespace qrv::contratos;

namespace {
// Position of cdChave among the row texts built in MontaRegistros, used to name the row in the
// removal question; it must follow any change of column order.
constexpr int kColunaCodigo = 1;
QString textoDaDataDaInativacao(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
}  // namespace

TfrmInativarContratoJAzigo::TfrmInativarContratoJAzigo(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmInativarContratoJAzigo>()) {
    ui->setupUi(this);
    rgTipo = ui->rgTipo;
    cbbFilial = ui->cbbFilial;
    btnFiltar = ui->btnFiltar;
    lvLista = ui->lvLista;
    btnInativar = ui->btnInativar;
    btnCancelar = ui->btnCancelar;
    // One width for each of the seven texts a row receives; a new column needs a width here and a
    // higher loop limit.
    const int larguras[] = {110, 70, 180, 260, 90, 90, 90};
    for (int i = 0; i < 7; ++i) lvLista->setColumnWidth(i, larguras[i]);
    lvLista->header()->setSectionsClickable(false);
    // The Delete key reaches lvListaKeyDown only through this filter.
    lvLista->installEventFilter(this);
    connect(btnFiltar, &QPushButton::clicked, this, qrv::guarded([this] { MontaRegistros(); }));
    connect(btnInativar, &QPushButton::clicked, this, qrv::guarded([this] { btnInativarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
}

TfrmInativarContratoJAzigo::~TfrmInativarContratoJAzigo() = default;

// Only the branches are loaded on showing; the list stays empty until the filter button is
// pressed.
void TfrmInativarContratoJAzigo::FormShow() {
    TfrmSimples::FormShow();
    MontaFiliais();
}

void TfrmInativarContratoJAzigo::MontaFiliais() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE idRamoDeAtividade = 2 AND flDesativada = 0 "
                            "ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFilial")));
    MontaCbb(QStringLiteral("-- TODAS AS FILIAIS"), QStringLiteral("idFilial"), QStringLiteral("nmFilial"), cbbFilial, q, true);
}

void TfrmInativarContratoJAzigo::MontaRegistros() {
    // With no option marked the result is negative, and the maximum turns it into 0, the first
    // type. The options of rgTipo must stand in the numeric order of TipoDeInativacao, because the
    // index is cast directly.
    const auto tipo = static_cast<TipoDeInativacao>(std::max(0, qrv::ui::opcaoMarcada(*rgTipo)));
    // The candidates are read before the list is cleared, so a query that throws leaves the
    // previous rows in place.
    const auto candidatos = CandidatosAInativacao(DM->ADOConnection1, tipo, CbbChave(cbbFilial), DataServidor().date());
    lvLista->clear();
    for (const CandidatoAInativacao& c : candidatos) {
        auto* linha = new QTreeWidgetItem(QStringList{c.nmTipo, c.cdChave, c.nmFilial, c.nmPessoa, QString::number(c.QtdVencida),
                                                      textoDaDataDaInativacao(c.minVencida), textoDaDataDaInativacao(c.MaxVencida)});
        qrv::ui::defineChave(*linha, c.idChave);
        lvLista->addTopLevelItem(linha);
    }
}

void TfrmInativarContratoJAzigo::btnInativarClick() {
    if (lvLista->topLevelItemCount() == 0) {
        MSG_OK(QStringLiteral("Não Existe Registros a serem  Inativados!"), true);
        lvLista->setFocus();
        return;
    }
    // Each record is a key with its type, since the list mixes contracts and sales and a key alone
    // would not tell which is meant. The type is recovered from the text of column 0, so that
    // column must keep nmTipo exactly as it was received.
    std::vector<std::pair<int, int>> registros;
    for (int i = 0; i < lvLista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* linha = lvLista->topLevelItem(i);
        registros.emplace_back(qrv::ui::chave(*linha), TipoDoCandidato(linha->text(0)));
    }
    // After a failure the method returns without reloading, so the rows and the user's removals
    // remain for another attempt.
    try {
        InativaRegistros(DM->ADOConnection1, registros, Sessao().idUsuario);
    } catch (const std::exception&) {
        MSG_OK(QStringLiteral("Erro ao Inativar os registros"), true);
        return;
    }
    MSG_OK(QStringLiteral("Registros Inativados com Sucesso!"));
    MontaRegistros();
}

// A tree can have a current item that is not selected, so both are tested before asking. Deleting
// the item also takes it out of the tree, and the next inactivation no longer includes it.
void TfrmInativarContratoJAzigo::lvListaKeyDown() {
    QTreeWidgetItem* linha = lvLista->currentItem();
    if (!linha || !linha->isSelected()) {
        MSG_OK(QStringLiteral("Selecione um Registro Antes de Clicar na tecla Delete!"), true);
        lvLista->setFocus();
        return;
    }
    // Only the list changes: nothing is written.
    if (MSG_SIM_NAO(QStringLiteral("Deseja mesmo Remover o Código ") + linha->text(kColunaCodigo) +
                        QStringLiteral(" do Tipo ") + linha->text(0),
                    true) == 6)
        delete linha;
}

// Returning true keeps the tree from handling Delete as well, even when the user declines the
// removal. Other keys and events go on to the base class.
bool TfrmInativarContratoJAzigo::eventFilter(QObject* obj, QEvent* event) {
    if (obj == lvLista && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        qrv::runGuarded([this] { lvListaKeyDown(); });
        return true;
    }
    return TfrmSimples::eventFilter(obj, event);
}
