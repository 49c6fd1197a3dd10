/*
 * Finds a postal code for one street and writes it to the database. On showing, the stored street
 * is read and its name is searched word by word on the service, the results gathered in IT and
 * then copied to the list. From there the edit and the list feed each other: a CEP typed replaces
 * the list with its address, and a row selected puts its CEP in the edit. OK saves what the edit
 * shows and closes only if the save succeeded. The function at the end wraps the dialog for
 * callers that need a payer's CEP.
 */
#include "registers/ufrmCadastraCEP.h"

#include "ui_ufrmCadastraCEP.h"

#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/AreaMdi.h"
#include "platform/ui/Dialogos.h"
#include "platform/core/ExceptionGuard.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QHeaderView>
#include <QUrl>

using qrv::registers::ErroServicoCep;
using qrv::registers::TEndereco;

QRV_REGISTRA_JANELA(TfrmCadastraCEP)

namespace {

// The service answers a street word only from three characters on.
constexpr int kMenorPalavra = 3;

// The hourglass while the service is asked (the call blocks the window).
class CursorDeEspera {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; tying them to
    // the object's lifetime holds even when the service call throws.
    CursorDeEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorDeEspera() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TfrmCadastraCEP::TfrmCadastraCEP(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmCadastraCEP>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    edtCEP = ui->edtCEP;
    lsvEnderecos = ui->lsvEnderecos;
    btnOK = ui->btnOK;
    btnCancelar = ui->btnCancelar;
    m_config = qrv::registers::ConfiguracaoCep::DasConfiguracoes(*objLocal);

    // Widths in the column order AdicionaLinha fills: state, city, bairro, street, complement,
    // CEP.
    const int larguras[] = {30, 100, 110, 180, 100, 70};
    for (int i = 0; i < 6; ++i) lsvEnderecos->setColumnWidth(i, larguras[i]);
    const QString pagina = m_config.paginaDeBusca.toHtmlEscaped();
    // The "#" target only makes the text clickable; Label4Click opens the configured page. The
    // address is escaped because the label reads it as rich text.
    ui->Label4->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(pagina));

    // Both widgets are watched for focus changes, which eventFilter turns into edtCEPExit and
    // lsvEnderecosEnter.
    edtCEP->installEventFilter(this);
    lsvEnderecos->installEventFilter(this);
    connect(lsvEnderecos, &QTreeWidget::itemSelectionChanged, this, qrv::guarded([this] { lsvEnderecosSelectItem(); }));
    connect(ui->Label3, &QLabel::linkActivated, this, qrv::guarded([this] { Label4Click(); }));
    connect(ui->Label4, &QLabel::linkActivated, this, qrv::guarded([this] { Label4Click(); }));
    connect(btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmCadastraCEP::~TfrmCadastraCEP() = default;

void TfrmCadastraCEP::reject() { done(qrv::ui::mrCancel); }

void TfrmCadastraCEP::FormShow() {
    TfrmSimples::FormShow();
    qrv::ui::centralizaNaJanelaPrincipal(*this);
    edtCEP->setFocus();
    // Has to come before PreparaLista, which searches with the name, city and state read here.
    LeLogradouro();
    PreparaLista();
}

void TfrmCadastraCEP::LeLogradouro() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT nmLogradouro, idBairro, nmBairro, nmCidade, sgEstado FROM vwEndereco "
                            "WHERE idLogradouro = :id"));
    q.bind("id", idLogradouro).open();
    // Cleared first, so a street that is not found leaves blank fields and PreparaLista has no
    // words to look up.
    m_logradouro = Logradouro{};
    if (!q.isEmpty()) {
        // A null bairro is kept as an empty QVariant rather than 0, because AlteraLogradouro sends
        // this value back with the save.
        m_logradouro = Logradouro{q.asString("nmLogradouro").trimmed(), q.asString("nmBairro").trimmed(),
                                  q.asString("nmCidade").trimmed(), q.asString("sgEstado").trimmed(),
                                  q.isNull("idBairro") ? QVariant() : QVariant(q.asInteger("idBairro"))};
    }
    ui->lblNmLogradouro->setText(m_logradouro.nmLogradouro);
    ui->lblNmBairro->setText(m_logradouro.nmBairro);
    ui->lblNmCidade->setText(m_logradouro.nmCidade + QStringLiteral(" - ") + m_logradouro.sgEstado);
}

// Every word of the street's name but the first (the street type) is looked up; an address found
// by several words is listed once. A word the service finds nothing for adds nothing; when no word
// finds anything the user is told. A failure of the service ends the lookups with an empty list.
void TfrmCadastraCEP::PreparaLista() {
    QStringList palavras = m_logradouro.nmLogradouro.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "Rua do Sol" leaves "do" and "Sol": the first is too short and is skipped, the second is
    // asked. A name of a single word asks nothing.
    if (!palavras.isEmpty()) palavras.removeFirst();
    IT.clear();
    // Tells "asked and found nothing" from "nothing to ask", so the message is not shown for a
    // name without a usable word.
    bool perguntou = false;
    try {
        // Declared inside the try, so the normal cursor is back before the catch shows its
        // message.
        const CursorDeEspera espera;
        for (const QString& palavra : palavras) {
            if (palavra.size() < kMenorPalavra) continue;
            perguntou = true;
            BuscaCEP(palavra);
        }
    } catch (const ErroServicoCep& e) {
        IT.clear();
        MSG_OK(e.mensagem(), true);
        return;
    }
    MostraEncontrados();
    if (perguntou && IT.isEmpty()) MSG_OK(QStringLiteral("CEP não Encontrato"), true);
    // The rows now hold their own texts, so the map is no longer needed.
    IT.clear();
}

void TfrmCadastraCEP::BuscaCEP(const QString& palavra) {
    const auto enderecos = qrv::registers::BuscaPorEndereco(m_config, m_logradouro.sgEstado, m_logradouro.nmCidade, palavra);
    if (!enderecos) return;
    for (const TEndereco& e : *enderecos) {
        // Spellings that differ only in accents or case share a key, and the first address found
        // stays. Bairro and city are part of the key, so streets of the same name in two bairros
        // are listed apart.
        const QString chave = qrv::db::foldAccentsAndCase(e.Logradouro + e.Bairro + e.Cidade);
        if (!IT.contains(chave)) IT.insert(chave, e);
    }
}

void TfrmCadastraCEP::MostraEncontrados() {
    lsvEnderecos->clear();
    // QMap runs in key order, so the rows come out sorted by the folded text, street first, and
    // not in the order found.
    for (const TEndereco& e : IT) AdicionaLinha(e);
}

void TfrmCadastraCEP::AdicionaLinha(const TEndereco& e) {
    // The CEP has to stay in column 5, where lsvEnderecosSelectItem reads it.
    auto* item = new QTreeWidgetItem(lsvEnderecos, QStringList{e.UF, e.Cidade, e.Bairro, e.Logradouro, e.Complemento, e.CEP});
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

// ---- The CEP typed -------------------------------------------------------------------------------------

// A complete CEP other than the one last looked up is looked up; an empty or partly typed one is
// left for OK to refuse.
void TfrmCadastraCEP::edtCEPExit() {
    if (!edtCEP->hasAcceptableInput() || edtCEP->displayText() == m_ultimoCepBuscado) return;
    // Noted before the lookup, so leaving the edit again with the same CEP does not ask again even
    // if the service failed.
    m_ultimoCepBuscado = edtCEP->displayText();
    GetCEPXML();
}

// The list is replaced by the address of the CEP typed, when the service knows it.
void TfrmCadastraCEP::GetCEPXML() {
    // Emptied before asking: a CEP the service does not know leaves the list empty, and btnOKClick
    // refuses an empty list.
    lsvEnderecos->clear();
    try {
        const CursorDeEspera espera;
        const auto endereco = qrv::registers::BuscaPorCep(m_config, edtCEP->displayText());
        if (!endereco) return;
        TEndereco e = *endereco;
        // The row carries the CEP as the edit shows it, so selecting the row puts the same text
        // back.
        e.CEP = edtCEP->displayText();
        AdicionaLinha(e);
    } catch (const ErroServicoCep& e) {
        MSG_OK(e.mensagem(), true);
    }
}

void TfrmCadastraCEP::lsvEnderecosSelectItem() {
    const QList<QTreeWidgetItem*> selecionados = lsvEnderecos->selectedItems();
    // Losing the selection also ends up here; the CEP in the edit is then left alone.
    if (!selecionados.isEmpty()) edtCEP->setText(selecionados.first()->text(5));
}

void TfrmCadastraCEP::lsvEnderecosEnter() {
    if (lsvEnderecos->topLevelItemCount() == 0) return;
    // Selecting the first row fires lsvEnderecosSelectItem, so merely entering the list with
    // nothing selected puts that row's CEP in the edit.
    if (lsvEnderecos->selectedItems().isEmpty()) lsvEnderecos->topLevelItem(0)->setSelected(true);
    // Makes the selected row the current one too, so the arrow keys move on from it.
    lsvEnderecos->setCurrentItem(lsvEnderecos->selectedItems().first());
}

void TfrmCadastraCEP::Label4Click() {
    const QUrl pagina(m_config.paginaDeBusca);
    // When this handler is set it opens the page in place of the desktop's browser.
    if (objLocal->AbreNoDesktop)
        objLocal->AbreNoDesktop(pagina);
    else
        QDesktopServices::openUrl(pagina);
}

// ---- OK --------------------------------------------------------------------------------------------------

void TfrmCadastraCEP::btnOKClick() {
    // A space in the displayed text counts as an incomplete CEP. The list must also hold a row, so
    // a complete CEP for which no address was listed is refused as well.
    if (edtCEP->displayText().contains(QLatin1Char(' ')) || lsvEnderecos->topLevelItemCount() == 0) {
        MSG_OK(QStringLiteral("Digite um CEP válido!"));
        return;
    }
    // A failed save has already shown its message and leaves the dialog open.
    if (AlteraLogradouro()) done(qrv::ui::mrOk);
}

bool TfrmCadastraCEP::AlteraLogradouro() {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUtbgLogradouro2"));
    sp.setValue("@idLogradouro", idLogradouro);
    // Name and bairro go back as LeLogradouro read them; the CEP is the value taken from the user.
    sp.setValue("@nmLogradouro", m_logradouro.nmLogradouro);
    sp.setValue("@cdCEP", edtCEP->displayText());
    sp.setValue("@flHomologado", false);
    sp.setValue("@idBairro", m_logradouro.idBairro);
    sp.setValue("@nmLoginConectado", objLocal->nmLogin);
    try {
        sp.execProc();
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("Aconteceu um erro ao tentar gravar: \n\n") + QString::fromUtf8(e.what()), true);
        return false;
    }
    // The procedure can also refuse without raising an error, by returning -1, so both outcomes
    // are checked.
    if (sp.retorno() == -1) {
        MSG_OK(QStringLiteral("Não foi possível gravar o CEP do logradouro."), true);
        return false;
    }
    return true;
}

bool TfrmCadastraCEP::eventFilter(QObject* obj, QEvent* event) {
    if (obj == edtCEP && event->type() == QEvent::FocusOut) {
        // Leaving the edit, not the window (a message box or another window taking the focus).
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(event)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) edtCEPExit();
    } else if (obj == lsvEnderecos && event->type() == QEvent::FocusIn) {
        lsvEnderecosEnter();
    }
    // The filter only watches: the event goes on to the base in each case, so the widgets still
    // handle their focus change.
    return TfrmSimples::eventFilter(obj, event);
}

std::optional<QString> qrv::registers::VerificaCEPDoPagador(const QString& cep, int idLogradouro) {
    // The digits are counted on RetornaNumeros' result, but the CEP is returned as it came, with
    // any punctuation.
    if (RetornaNumeros(cep).size() == 8) return cep;
    MSG_OK(QStringLiteral("Para efeitos de cobrança, é obrigatório o fornecimento de um CEP válido para o "
                          "endereço do solicitante."));
    TfrmCadastraCEP janela;
    // Set before the dialog is shown, since FormShow reads the street by this key.
    janela.idLogradouro = idLogradouro;
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return std::nullopt;
    return janela.edtCEP->text();
}
