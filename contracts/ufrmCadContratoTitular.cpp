// TfrmCadContrato: the holder. The pickers (person register, or the persons of the linked plan
// contract), loading and writing the holder's person row, the warning about other contracts of the
// same CPF or CNPJ, and the payer checks before slips.
#include "contracts/ufrmCadContrato.h"

#include "ui_ufrmCadContrato.h"
#include "ui_ufrmCadContratoEnderecos.h"
#include "ui_ufrmCadContratoTitular.h"

#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "contracts/ufrmEscolherPessoasContrato.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Cores.h"
#include "registers/Seletores.h"
#include "registers/ufrmCadPessoaFisica.h"
#include "registers/ufrmCadPessoaJuridica.h"
#include "registers/ufrmCadastraCEP.h"

#include <stdexcept>

namespace {

// A masked date as stored: Null when the box is empty (its first two characters blank).
QVariant dataDoCampo(const QLineEdit* edit) {
    const QString t = edit->displayText();
    if (t.left(2).trimmed().isEmpty()) return {};
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw std::runtime_error(QStringLiteral("'%1' não é uma data válida.").arg(t).toStdString());
    return d;
}

QVariant chaveOuNulo(const QComboBox* cbb) {
    const int chave = CbbChave(cbb);
    return chave > 0 ? QVariant(chave) : QVariant();
}

QString dataOuVazio(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// A person register opened as the holder's picker: for a new person while the contract is being
// inserted, else on the current holder. OK (1) leaves the key in the window's ChaveEscolhida.
template <class T>
int abreCadastroDePessoa(QWidget& abridor, bool consulta, bool inserindo, int chave, std::unique_ptr<T>& janela) {
    return AbreSeletor<T>(abridor, consulta, [inserindo, chave](T& p) {
        if (inserindo) {
            p.Inclui = true;
        } else {
            p.ChaveID = chave;
            p.LocalizaID = true;
        }
    }, janela);
}

}  // namespace

// ---- Pickers -----------------------------------------------------------------------------------------

void TfrmCadContrato::EdtPessoaFisicaClick() {
    if (ui->edtContratoPlano->Valor() >= 1) {
        EscolhePessoaDoContratoPlano();
        return;
    }
    // A new person here is a holder, not a buyer: IncluiTitular stays false.
    std::unique_ptr<TfrmCadPessoaFisica> janela;
    if (abreCadastroDePessoa(*this, Consulta, Op == TOperacao::i, idPessoa, janela) != qrv::ui::mrOk) return;
    if (!janela->EdtDtFalecimento->displayText().left(2).trimmed().isEmpty()) {
        objLocal->MSG_OK(QStringLiteral("Pessoa escolhida é falecida. Não é possível alterar."), true);
        return;
    }
    idPessoa = static_cast<int>(janela->ChaveEscolhida());
    flPessoaFisica = true;
    uiTitular->pgcTitular->setTabVisible(0, true);
    uiTitular->pgcTitular->setCurrentIndex(0);
    RetornaPessoaFisica();
    VerificaCPFCNPJ();
}

void TfrmCadContrato::EscolhePessoaDoContratoPlano() {
    TfrmEscolherPessoasContrato janela;
    janela.ContratoObrim = QString::number(ui->edtContratoPlano->Valor());
    janela.ContratoQuorvanel = QString::number(ui->EdtCdContrato->Valor());
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk || janela.idPessoa < 1) return;
    if (janela.qry.asDate(QStringLiteral("dtFalecimento")).isValid()) {
        objLocal->MSG_OK(QStringLiteral("Pessoa Escolhida é Falecida. Não é Possível Alterar."), true);
        return;
    }
    idPessoa = janela.idPessoa;
    flPessoaFisica = true;
    idLogradouro = janela.qry.asInteger(QStringLiteral("idLogradouro"));
    uiEnderecos->edtNumeroReside->setText(janela.qry.asString(QStringLiteral("nnEndereco")).trimmed());
    uiEnderecos->edtComplementoReside->setText(janela.qry.asString(QStringLiteral("dsComplemento")).trimmed());
    uiEnderecos->edtPontoRefReside->setText(janela.qry.asString(QStringLiteral("dsPontoRef")).trimmed());
    RetornaLogradouroReside();
    idLogradouroCobra = idLogradouro;
    uiEnderecos->edtNumeroCobra->setText(uiEnderecos->edtNumeroReside->text());
    uiEnderecos->edtComplementoCobra->setText(uiEnderecos->edtComplementoReside->text());
    uiEnderecos->edtPontoRefCobra->setText(uiEnderecos->edtPontoRefReside->text());
    RetornaLogradouroCobra();
    uiTitular->pgcTitular->setTabVisible(0, true);
    uiTitular->pgcTitular->setCurrentIndex(0);
    RetornaPessoaFisica();
    VerificaCPFCNPJ();
}

void TfrmCadContrato::EdtPessoaJuridicaClick() {
    std::unique_ptr<TfrmCadPessoaJuridica> janela;
    if (abreCadastroDePessoa(*this, Consulta, Op == TOperacao::i, idPessoa, janela) != qrv::ui::mrOk) return;
    idPessoa = static_cast<int>(janela->ChaveEscolhida());
    flPessoaFisica = false;
    uiTitular->pgcTitular->setTabVisible(1, true);
    uiTitular->pgcTitular->setCurrentIndex(1);
    RetornaPessoaJuridica();
    VerificaCPFCNPJ();
}

// ---- Loading and writing the holder ------------------------------------------------------------------

void TfrmCadContrato::HabilitaCamposPessoa(bool Habilita) {
    const auto& t = *uiTitular;
    for (QWidget* w : std::initializer_list<QWidget*>{
             t.edtCPF, t.edtRG, t.edtApelido, t.edtTelefones, t.edtCelular, t.edtEmail, t.edtDtNascimento,
             t.edtDtFalecimento, t.cbbSexo, t.cbbEstadoCivil, t.cbbEstadoNascimento, t.cbbCidadeNascimento,
             t.cbbProfissao, t.cbbReligiao, t.edtRazaoSocial, t.edtCNPJ, t.edtTelefonesPJ, t.edtEmailPJ}) {
        w->setEnabled(Habilita);
        qrv::ui::pintaFundoDeEntrada(*w, Habilita);
    }
}

void TfrmCadContrato::RetornaPessoaFisica() {
    HabilitaCamposPessoa(true);
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral(
        "SELECT P.nmPessoa, P.cdTelefones, P.dsEmail, P.cdFoneSMS, PF.dtNascimento, PF.dtFalecimento, PF.cdCPF, PF.cdRG, "
        "PF.dsApelido, PF.flMasculino, PF.idCidadeNascimento, PF.idTipoAposentadoria, EC.idEstadoCivil, PR.idProfissao, "
        "R.idReligiao, CN.idEstado FROM tbgPessoa P JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
        "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = PF.idEstadoCivil "
        "LEFT JOIN tbgProfissao PR ON PR.idProfissao = PF.idProfissao "
        "LEFT JOIN tbgReligiao R ON R.idReligiao = PF.idReligiao "
        "LEFT JOIN tbgCidade CN ON CN.idCidade = PF.idCidadeNascimento WHERE P.idPessoa = :p"));
    q.bind(QStringLiteral("p"), idPessoa).open();
    objLocal->SalvaTextoSQL(q, QStringLiteral("MontaPessoaFisica.SQL"));
    const auto texto = [&q](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
    auto& t = *uiTitular;
    t.EdtPessoaFisica->setText(texto("nmPessoa"));
    t.edtCPF->setText(texto("cdCPF"));
    t.edtRG->setText(texto("cdRG"));
    t.edtApelido->setText(texto("dsApelido"));
    t.edtTelefones->setText(texto("cdTelefones"));
    t.edtCelular->setText(texto("cdFoneSMS"));
    t.edtEmail->setText(texto("dsEmail"));
    idEstadoCivil = q.asInteger(QStringLiteral("idEstadoCivil"));
    idCidadeNascimento = q.asInteger(QStringLiteral("idCidadeNascimento"));
    idReligiao = q.asInteger(QStringLiteral("idReligiao"));
    idProfissao = q.asInteger(QStringLiteral("idProfissao"));
    idTipoAposentadoria = q.asInteger(QStringLiteral("idTipoAposentadoria"));
    t.cbbSexo->setCurrentIndex(q.asFlag(QStringLiteral("flMasculino")) ? 0 : 1);
    t.edtDtNascimento->setText(dataOuVazio(q.asDate(QStringLiteral("dtNascimento"))));
    t.edtDtFalecimento->setText(dataOuVazio(q.asDate(QStringLiteral("dtFalecimento"))));
    RetornaCidadeNascimento();
    MontaEstadoCivil();
    MontaProfissao();
    MontaReligiao();
    MontaTipoAposentadoria();
}

void TfrmCadContrato::RetornaPessoaJuridica() {
    HabilitaCamposPessoa(true);
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT P.nmPessoa, P.cdTelefones, P.dsEmail, PJ.nmRazaoSocial, PJ.cdCNPJ FROM tbgPessoa P "
                            "LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa WHERE P.idPessoa = :p"));
    q.bind(QStringLiteral("p"), idPessoa).open();
    const auto texto = [&q](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
    auto& t = *uiTitular;
    t.EdtPessoaJuridica->setText(texto("nmPessoa"));
    t.edtTelefonesPJ->setText(texto("cdTelefones"));
    t.edtEmailPJ->setText(texto("dsEmail"));
    t.edtRazaoSocial->setText(texto("nmRazaoSocial"));
    t.edtCNPJ->setText(texto("cdCNPJ"));
}

void TfrmCadContrato::SetDadosPessoa() {
    const auto& t = *uiTitular;
    if (flPessoaFisica) {
        qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPNUtbgPessoaFisica3"));
        const QString cpf = RetornaNumeros(t.edtCPF->text());
        sp.setValue(QStringLiteral("@idPessoa"), idPessoa);
        sp.setValue(QStringLiteral("@nmPessoa"), t.EdtPessoaFisica->text());
        sp.setValue(QStringLiteral("@flPessoaFisica"), true);
        sp.setValue(QStringLiteral("@cdTelefones"), t.edtTelefones->text());
        sp.setValue(QStringLiteral("@dsEmail"), t.edtEmail->text());
        sp.setValue(QStringLiteral("@dtNascimento"), dataDoCampo(t.edtDtNascimento));
        sp.setValue(QStringLiteral("@dtFalecimento"), dataDoCampo(t.edtDtFalecimento));
        sp.setValue(QStringLiteral("@flMasculino"), t.cbbSexo->currentText() == QLatin1String("Masculino"));
        sp.setValue(QStringLiteral("@cdCPF"), cpf.isEmpty() ? QVariant() : QVariant(cpf));
        sp.setValue(QStringLiteral("@cdRG"), t.edtRG->text());
        // The empty first item is no choice: it stores none.
        sp.setValue(QStringLiteral("@idEstadoCivil"), chaveOuNulo(t.cbbEstadoCivil));
        sp.setValue(QStringLiteral("@idProfissao"), chaveOuNulo(t.cbbProfissao));
        sp.setValue(QStringLiteral("@idCidadeNascimento"), chaveOuNulo(t.cbbCidadeNascimento));
        sp.setValue(QStringLiteral("@idReligiao"), chaveOuNulo(t.cbbReligiao));
        sp.setValue(QStringLiteral("@dsApelido"), t.edtApelido->text());
        sp.setValue(QStringLiteral("@nmUsuarioConectado"), objLocal->nmLogin);
        sp.setValue(QStringLiteral("@idTipoAposentadoria"), chaveOuNulo(t.cbbTipoAposentadoria));
        sp.setValue(QStringLiteral("@cdFoneSMS"), RetornaNumeros(t.edtCelular->text()));
        sp.execProc();
        if (sp.retorno() == -1)
            throw std::runtime_error("O cadastro de pessoas recusou os dados do titular. Confira-os na aba Titular.");
        return;
    }
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPNUtbgPessoaJuridica2"));
    sp.setValue(QStringLiteral("@idPessoa"), idPessoa);
    sp.setValue(QStringLiteral("@nmPessoa"), t.EdtPessoaJuridica->text());
    sp.setValue(QStringLiteral("@flPessoaFisica"), false);
    sp.setValue(QStringLiteral("@cdTelefones"), t.edtTelefonesPJ->text());
    sp.setValue(QStringLiteral("@dsEmail"), t.edtEmailPJ->text());
    sp.setValue(QStringLiteral("@nmRazaoSocial"), t.edtRazaoSocial->text());
    sp.setValue(QStringLiteral("@cdCNPJ"), t.edtCNPJ->text());
    sp.setValue(QStringLiteral("@nmUsuarioConectado"), objLocal->Nome);
    sp.execProc();
    if (sp.retorno() == -1)
        throw std::runtime_error("O cadastro de pessoas recusou os dados do titular. Confira-os na aba Titular.");
}

// ---- Checks ------------------------------------------------------------------------------------------

void TfrmCadContrato::VerificaCPFCNPJ() {
    const QString cpf = RetornaNumeros(uiTitular->edtCPF->text());
    const QString cnpj = uiTitular->edtCNPJ->text().trimmed();
    if (cpf.isEmpty() && cnpj.isEmpty()) return;
    // The CPF, when there is one, takes precedence.
    qrv::db::Query q(DM->ADOConnection1);
    if (!cpf.isEmpty()) {
        q.setSql(QStringLiteral("SELECT C.cdContrato FROM qrvContrato C JOIN tbgPessoaFisica PF ON PF.idPessoa = C.idPessoa "
                                "WHERE PF.cdCPF = :d ORDER BY C.cdContrato"));
        q.bind(QStringLiteral("d"), cpf);
    } else {
        q.setSql(QStringLiteral("SELECT C.cdContrato FROM qrvContrato C JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = C.idPessoa "
                                "WHERE PJ.cdCNPJ = :d ORDER BY C.cdContrato"));
        q.bind(QStringLiteral("d"), cnpj);
    }
    q.open();
    objLocal->SalvaTextoSQL(q, QStringLiteral("MontaPJ.SQL"));
    if (q.isEmpty()) return;
    QString texto = QStringLiteral("ATENÇÃO: \rEste CPF/CNPJ está vinculado ao(s) seguinte(s) contrato(s):\r");
    for (; !q.eof(); q.next()) texto += q.asString(QStringLiteral("cdContrato")).trimmed() + QStringLiteral(" - Titular\r");
    objLocal->MSG_OK(texto);
}

bool TfrmCadContrato::VerificaCPF_CNPJBoleto(const QString& Documento, bool PessoaFisica) {
    const QString digitos = RetornaNumeros(Documento);
    if (PessoaFisica ? qrv::validaCPF(digitos) : qrv::validaCNPJ(digitos)) return true;
    const QString doc = PessoaFisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    objLocal->MSG_OK(QStringLiteral("%1 do Comprador em Branco e/ou Inválido, proceda com a alteração do %1 para prosseguir "
                                    "com a alteração.\r\rVá até a aba 'Dados do Comprador' no Cadastro da Venda e cadastre "
                                    "o %1. Depois continue com o lançamento dos Boletos.")
                         .arg(doc));
    return false;
}

bool TfrmCadContrato::VerificaCEP(const QString& CEP) {
    if (RetornaNumeros(CEP).size() == 8) return true;
    objLocal->MSG_OK(QStringLiteral("Para efeitos de cobrança, é obrigatório o fornecimento de um CEP válido para o "
                                    "endereço do solicitante."));
    TfrmCadastraCEP janela;
    janela.idLogradouro = idLogradouroBoleto;
    return qrv::ui::dialogos().executaModal(janela) == qrv::ui::mrOk;
}
