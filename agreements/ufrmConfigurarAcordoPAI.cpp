/*
 * Carries the common part of the plan agreement windows: finding and checking the contract,
 * enabling or blocking the controls, and turning the grid into an agreement that is saved. A
 * derived window passes its widgets through LigaControles and connects its own buttons; from then
 * on FormShow leads to btnOutroContratoClick, which ends in the virtual PreparaJanela and
 * MontaFaturas. The shared objLocal->Coringa selects one of two modes: with a code in it the
 * window serves that contract and closes when done, without one the finder is shown and the window
 * stays open for another contract.
 */
#include "agreements/ufrmConfigurarAcordoPAI.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/LocalizaNaConsulta.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

using namespace qrv::acordos;
using namespace qrv::janelas;

namespace {

const QString kFormatoDataConfigurarAcordo = QStringLiteral("dd/MM/yyyy");

// Text that is empty or no real date, such as 31/02/2024, gives an invalid QDate, which the save
// tests for the agreement date and passes on as it is for the invoice dates.
QDate DataDoTextoDoConfigurarAcordo(const QString& texto) {
    return QDate::fromString(texto.trimmed(), kFormatoDataConfigurarAcordo);
}

}  // namespace

TfrmConfigurarAcordoPAI::TfrmConfigurarAcordoPAI(QWidget* parent) : TfrmSimples(parent) {
    setWindowTitle(QStringLiteral("Fazer Acordo"));
}

TfrmConfigurarAcordoPAI::~TfrmConfigurarAcordoPAI() = default;

// Keeps plain pointers; the widgets still belong to the derived window's form. It must be called
// before the window is shown, because FormShow uses them without a null test.
void TfrmConfigurarAcordoPAI::LigaControles(QLineEdit* dtAcordo, QLineEdit* dsAcordo, QTreeWidget* lista, QPushButton* gravar,
                                            QPushButton* outroContrato, QLabel* contrato) {
    EdtDtAcordo = dtAcordo;
    EdtDsAcordo = dsAcordo;
    LSV = lista;
    BtnGravar = gravar;
    btnOutroContrato = outroContrato;
    LblContrato = contrato;
}

bool TfrmConfigurarAcordoPAI::CodigoRecebido() const { return !objLocal->Coringa.trimmed().isEmpty(); }

void TfrmConfigurarAcordoPAI::FormShow() {
    // The branches are read when the window is shown, once its user is known.
    PFiliais = FiliaisSemPermissao(DM->ADOConnection1, objLocal->idUsuario);
    btnOutroContratoClick();
}

// A handed-over code leaves no other contract to offer, so the window closes. Otherwise it stays
// open with the other-contract button still enabled.
void TfrmConfigurarAcordoPAI::RecusaContrato(bool codigoRecebido) {
    HabilitaComponentes(false);
    // Closed once the show or click that refused is over.
    if (codigoRecebido) QTimer::singleShot(0, this, [this] { close(); });
}

void TfrmConfigurarAcordoPAI::btnOutroContratoClick() {
    // The finder is created through the registry by its class name; if it is not registered or is
    // of another type, the window stays open but disabled.
    const TClasseJanela* classe = RegistroDeJanelas::procura(QStringLiteral("TfrmLocalizaContrato"));
    if (!classe) {
        HabilitaComponentes(false);
        return;
    }
    std::unique_ptr<TfrmSimples> janela(classe->cria());
    auto* localiza = dynamic_cast<TfrmLocalizaNaConsulta*>(janela.get());
    if (!localiza) {
        HabilitaComponentes(false);
        return;
    }
    // Read once at the start, so the search, the permission check and the refusal all follow the
    // same mode.
    const bool recebido = CodigoRecebido();
    bool escolhido = false;
    if (recebido) {
        // The handed-over code is searched with the finder's default choices, without showing it; the
        // first row is the contract holder's. A code that finds nothing was told by the finder.
        localiza->EdtLocaliza->setText(objLocal->Coringa.trimmed());
        localiza->EdtLocalizaKeyDown();
        escolhido = localiza->qry.isOpen() && !localiza->qry.isEmpty();
        if (escolhido) localiza->qry.first();
    } else {
        // Confirming is not enough: the finder's query must also be open and hold a row, since the
        // contract is read from its current row.
        escolhido = qrv::ui::dialogos().executaModal(*localiza) == qrv::ui::mrOk && localiza->qry.isOpen() &&
                    !localiza->qry.isEmpty();
        if (!escolhido) {
            HabilitaComponentes(false);
            return;
        }
    }
    // Reached only with a handed-over code that found nothing, as the finder branch has already
    // returned by now.
    if (!escolhido) {
        RecusaContrato(recebido);
        return;
    }
    const ContratoDoPlano contrato = LeContratoDoLocalizador(localiza->qry);
    idContrato = contrato.idContrato;
    idStatusAdimplencia = contrato.idStatusAdimplenciaComercial;
    const auto recusa = VerificaContrato(DM->ADOConnection1, contrato, PFiliais,
                                         [](int codigo) { return objLocal->Permitido(codigo); }, recebido);
    if (recusa) {
        MSG_OK(recusa->texto, recusa->erro);
        RecusaContrato(recebido);
        return;
    }
    // Enabling comes before PreparaJanela, which may block everything again when a parameter or
    // the agreement kind is missing; in the reverse order that block would be undone.
    HabilitaComponentes(true);
    LblContrato->setText(QStringLiteral("Contrato: ") + contrato.cdContrato);
    EdtDtAcordo->setText(objLocal->dtServidor.date().toString(kFormatoDataConfigurarAcordo));
    EdtDsAcordo->clear();
    idPessoa = contrato.idPessoa;
    Telefone = TelefonesDaPessoa(DM->ADOConnection1, idPessoa);
    NovoTelefone.clear();
    // MontaFaturas filters by this limit, so it has to be set before PreparaJanela fills the grid.
    dtLimiteVencimento = LimiteDoVencimento(objLocal->dtServidor);
    PreparaJanela();
}

// Stops at the first missing piece, with a message and the window blocked, so the grid is filled
// only once status and kind are known. A derived version must set idTipoAcordo before calling it.
bool TfrmConfigurarAcordoPAI::PreparaJanela() {
    const QVariant status = VolteParametro(QStringLiteral("StatusFaturaATIVO"), QStringLiteral("vlInteger"));
    if (status.isNull()) {
        MSG_OK(QStringLiteral("Está faltando o parâmetro 'StatusFaturaATIVO' no cadastro de parâmetros.\rO acesso a esta "
                              "janela está desabilitado."),
               true);
        DesabilitaJanela();
        return false;
    }
    idStatusAcordo = status.toInt();
    EdtDtAcordo->setText(objLocal->dtServidor.date().toString(kFormatoDataConfigurarAcordo));
    TipoDeAcordo = MontaTipoDeAcordo(DM->ADOConnection1, idTipoAcordo);
    if (!TipoDeAcordo) {
        // Without its kind (and the kind's event) no agreement can be recorded.
        MSG_OK(QStringLiteral("Não foi encontrado o tipo de acordo %1 no cadastro de tipos de acordo!\rO acesso a esta "
                              "janela está desabilitado.")
                   .arg(idTipoAcordo),
               true);
        DesabilitaJanela();
        return false;
    }
    // Runs the derived window's version, which fills the grid with its own choice of invoices.
    MontaFaturas(false);
    return true;
}

// Lists only the branches the visibility view holds for the current user, so the list can be
// empty; callers must test the current index before taking a key from it.
void TfrmConfigurarAcordoPAI::MontaFiliais(QComboBox* ComboBox) {
    MontaCbbDaConsulta(ComboBox,
                       QStringLiteral("SELECT idFilial, nmFilial FROM vwVisibilidadeFilialUsuario "
                                      "WHERE idUsuario = :usuario ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmFilial")),
                       QStringLiteral("idFilial"), QStringLiteral("nmFilial"), QString(), objLocal->idFilialUsuario,
                       {{QStringLiteral("usuario"), objLocal->idUsuario}});
}

void TfrmConfigurarAcordoPAI::MontaFuncionario(QComboBox* ComboBox, int idFilial) {
    // Clearing comes first so that a missing branch leaves an empty list and not the previous
    // branch's employees.
    ComboBox->clear();
    if (idFilial <= 0) return;
    qrv::db::Query q(DM->ADOConnection1);
    // Starts from active careers and follows each to its position level, keeping only the
    // employees whose level has flGeraAcordo set.
    q.setSql(QStringLiteral("SELECT A.idFuncionario, A.nmFuncionario FROM dbFolha.vwCarreiraAtiva A "
                            "JOIN dbFolha.folCarreira C ON C.idCarreira = A.idCarreira "
                            "JOIN dbFolha.vwCargoNivel N ON N.idCargoNivel = C.idCargoNivel "
                            "WHERE N.flGeraAcordo = 1 AND A.idFilial = :filial ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("A.nmFuncionario")));
    q.bind(QStringLiteral("filial"), idFilial);
    MontaCbb(QString(), QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), ComboBox, q, true);
}

// Walks only the direct children, because Qt disables whatever lies inside a disabled container.
// The other-contract button is skipped in both directions, so the clerk can still move on,
// provided it sits directly on the window.
void TfrmConfigurarAcordoPAI::HabilitaComponentes(bool Habilita) {
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Labels stay readable.
        if (w == btnOutroContrato || w->isWindow() || qobject_cast<QLabel*>(w)) continue;
        w->setEnabled(Habilita);
    }
}

// Used when the setup itself is incomplete, where another contract would not help.
// HabilitaComponentes skips this button, so a later call with true does not bring it back.
void TfrmConfigurarAcordoPAI::DesabilitaJanela() {
    HabilitaComponentes(false);
    if (btnOutroContrato) btnOutroContrato->setEnabled(false);
}

QString TfrmConfigurarAcordoPAI::OperacaoDaLinha(const QTreeWidgetItem* item) const {
    return item->text(IndexColunaOperacao + 1).trimmed();
}

// Saves the agreement from the grid and returns true only once it is recorded; after a refusal it
// returns false with the window still open and its entries kept.
bool TfrmConfigurarAcordoPAI::BtnGravarClick() {
    QList<bool> comOperacao;
    for (int i = 0; i < LSV->topLevelItemCount(); ++i) comOperacao << !OperacaoDaLinha(LSV->topLevelItem(i)).isEmpty();
    // Rows with an operation must follow one another: operations on the first and third rows with
    // none on the second are refused, and the row in the gap is selected.
    if (const int lacuna = LacunaEntreOperacoes(comOperacao); lacuna >= 0) {
        MSG_OK(QStringLiteral("Há faturas sem operações no meio de outras onde será realizada alguma operação!"), true);
        LSV->setCurrentItem(LSV->topLevelItem(lacuna));
        LSV->setFocus();
        return false;
    }
    if (!comOperacao.contains(true)) {
        MSG_OK(QStringLiteral("Você deve selecionar alguma fatura!"));
        EdtDtAcordo->setFocus();
        return false;
    }
    const QDate data = DataDoTextoDoConfigurarAcordo(EdtDtAcordo->text());
    if (!data.isValid()) {
        MSG_OK(QStringLiteral("A Data do acordo está errada!"), true);
        EdtDtAcordo->setFocus();
        return false;
    }

    AcordoDoPlano a;
    a.idContrato = idContrato;
    a.idPessoa = idPessoa;
    a.idStatusAdimplencia = idStatusAdimplencia;
    a.idStatusAcordo = idStatusAcordo;
    a.idPessoaAcordo = idPessoaAcordo;
    a.idComissaoAcordo = idComissaoAcordo;
    a.tipo = TipoDeAcordo.value_or(TipoDeAcordoDoPlano{});
    a.data = data;
    a.dsAcordo = EdtDsAcordo->text();
    a.Telefone = Telefone;
    a.NovoTelefone = NovoTelefone;
    // Every row is sent, also those without an operation, which go with an empty operation. The
    // column numbers are fixed here, so a derived grid must keep new due date, last deadline,
    // commission date and value in columns 1 to 4.
    for (int i = 0; i < LSV->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = LSV->topLevelItem(i);
        FaturaDoAcordoDoPlano f;
        f.idFatura = item->data(0, Qt::UserRole).toInt();
        f.operacao = OperacaoDaLinha(item);
        f.novoVencimento = DataDoTextoDoConfigurarAcordo(item->text(1));
        f.ultimoPrazo = DataDoTextoDoConfigurarAcordo(item->text(2));
        f.vencimentoComissao = DataDoTextoDoConfigurarAcordo(item->text(3));
        // The value is read from the displayed text, such as 1.234,56; text that does not parse
        // becomes a default Money and does not stop the save.
        f.valor = qrv::Money::parsePtBr(item->text(4)).value_or(qrv::Money());
        a.faturas << f;
    }
    qrv::acordos::UsuarioDoAcordo usuario;
    usuario.idUsuario = objLocal->idUsuario;
    usuario.idFilialUsuario = objLocal->idFilialUsuario;
    usuario.nmLogin = objLocal->nmLogin;
    // The server time is taken once and used both for the save and for dtAcordo below.
    usuario.agora = DataServidor();
    // A failure rolls the whole save back and reaches the error handler with its reason; the date,
    // description and list stay as they were for another attempt. An invoice that another
    // agreement took meanwhile is told here, by its reference and due date.
    AcordoDoPlanoGravado gravado;
    try {
        gravado = GravaAcordo(DM->ADOConnection1, a, usuario);
    } catch (const AcordoDoPlanoRecusado& recusa) {
        MSG_OK(QString::fromUtf8(recusa.what()), true);
        LSV->setFocus();
        return false;
    }
    // The ids are set before close() because the derived window's closing question is skipped once
    // idAcordo is above zero.
    idAcordo = gravado.idAcordo;
    idEventoContrato = gravado.idEventoContrato;
    // Joins the typed date with the server's time of day: 10/05/2024 saved at 14:30 becomes
    // 10/05/2024 14:30.
    dtAcordo = QDateTime(data, usuario.agora.time());
    MSG_OK(QStringLiteral("Operação Concluída!"));
    if (CodigoRecebido()) {
        // The shared code is emptied so that the next window to read it does not take this
        // contract as handed over.
        objLocal->Coringa.clear();
        close();
    } else {
        // Blocks a second save of the same agreement; the other-contract button stays enabled and
        // starts the next one.
        HabilitaComponentes(false);
    }
    return true;
}
