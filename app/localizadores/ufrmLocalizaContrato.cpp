/*
 * Finds plan contracts by number, name, social name, CPF, CNPJ or old number, and lists the
 * holders with, if asked, the dependants. Montaqry builds one SQL text out of selectDaParte, which
 * gives the columns and joins, and Condicao, which gives the filter and binds its values to the
 * shared qry. The position chosen in the search box is used directly as a Busca value, so the list
 * and the enum must keep the same order. EdtLocalizaKeyDown turns away blank input before calling
 * Montaqry, and cmbLocalizaPorChange fits the edit's mask to the kind of search.
 */
#include "app/localizadores/ufrmLocalizaContrato.h"

#include "ui_ufrmLocalizaContrato.h"

#include "app/Mensagens.h"
#include "records/tbgPessoa.h"
#include "app/Local.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"

#include <QRadioButton>

QRV_REGISTRA_JANELA(TfrmLocalizaContrato)

namespace {

// The columns of one part of the search: the contract's, the holder's, and those of the person found
// (the holder itself, or a dependant PD).
QString selectDaParte(bool dependente) {
    // P is the holder, joined straight from the contract; PD is a dependant, joined through
    // cntDependente. The alias fills %1 and the Tipo label fills %2, so both parts give the same
    // columns in the same order, as UNION requires.
    const QString pessoa = dependente ? QStringLiteral("PD") : QStringLiteral("P");
    // Some columns stay on P in both parts: a dependant's row still carries the holder's name in
    // Titular and the holder's CPF or CNPJ in cdCPF, while cdCPFdaPessoa belongs to the person
    // found. The LEFT JOINs keep contracts that lack an address, a branch or another optional row.
    QString sql = QStringLiteral(
        "SELECT C.idContrato, C.cdContrato, C.idFilial, C.idStatus, %1.idPessoa, P.nmPessoa AS Titular, "
        "%1.nmPessoa, '%2' AS Tipo, "
        "CASE WHEN P.flPessoaFisica = 1 THEN 'Pes. Física' ELSE 'Pes. Jurídica' END AS TipoDePessoa, "
        "CASE WHEN EXISTS (SELECT 1 FROM tbgRegraNegocio RN JOIN tbgFilialRegra FR ON FR.idRegraNegocio = RN.idRegraNegocio "
        "WHERE RN.nmRegraNegocio = 'UsarEmpresaCalventa' AND FR.idFilial = C.idFilial) THEN 1 ELSE 0 END AS flUsarEmpresaCalventa, "
        "%1.cdTelefones, E.nmLogradouro, E.nmBairro, E.nmCidade, E.sgEstado, C.nnEnderecoReside, C.dsComplementoReside, "
        "C.dsPontoRefReside, %1.dtNascimento, F.nmFilial, FA.dtAdesao AS dtNovaAdesao, FA.QtdVencidas, "
        "FA.QtdVencidaCompetencia, CASE WHEN P.flPessoaFisica = 1 THEN P.cdCPF ELSE P.cdCNPJ END AS cdCPF, "
        "%1.cdCPF AS cdCPFdaPessoa, C.idStatusAdimplenciaComercial, P.flPessoaFisica, S.nmStatusAdimplencia "
        "FROM cntContrato C JOIN vwPessoa P ON P.idPessoa = C.idPessoa JOIN tbgPessoa PN ON PN.idPessoa = P.idPessoa "
        "LEFT JOIN vwEndereco E ON E.idLogradouro = C.idLogradouroReside LEFT JOIN tbgFilial F ON F.idFilial = C.idFilial "
        "LEFT JOIN vwQtdFaturaAbertaContrato FA ON FA.idContrato = C.idContrato "
        "LEFT JOIN comStatusAdimplencia S ON S.idStatusAdimplencia = C.idStatusAdimplenciaComercial ");
    // Must be added before the WHERE below. These are inner joins, so a contract without
    // dependants gives no row in this part. PDN is the alias the name search uses.
    if (dependente)
        sql += QStringLiteral("JOIN cntDependente D ON D.idContrato = C.idContrato JOIN vwPessoa PD ON PD.idPessoa = D.idPessoa "
                              "JOIN tbgPessoa PDN ON PDN.idPessoa = PD.idPessoa ");
    // The text ends in an open AND, so the caller has to append a condition right after it.
    return sql.arg(pessoa, dependente ? QStringLiteral("Dependente") : QStringLiteral("Titular")) +
           QStringLiteral("WHERE 1 = 1 AND ");
}

}  // namespace

TfrmLocalizaContrato::TfrmLocalizaContrato(QWidget* parent)
    : TfrmLocalizaNaConsulta(parent), ui(std::make_unique<Ui::TfrmLocalizaContrato>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    RdbSomenteAssociados = ui->RdbSomenteAssociados;
    RdbAssociadosEDependentes = ui->RdbAssociadosEDependentes;
    // Hands the controls to the base class. It comes before the connect, which goes through the
    // base's cmbLocalizaPor and not through ui.
    Liga(ui->cmbLocalizaPor, ui->edtLocaliza, ui->dbg);
    connect(cmbLocalizaPor, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cmbLocalizaPorChange(); }));
}

TfrmLocalizaContrato::~TfrmLocalizaContrato() = default;

void TfrmLocalizaContrato::cmbLocalizaPorChange() {
    const QString tipo = cmbLocalizaPor->currentText();
    // The caption decides, not the index, and CPF is tested before CNPJ. The CPF mask takes digits
    // only; the other kinds of search remove the mask so that free text can be typed.
    if (tipo.contains(QLatin1String("CPF"))) EdtLocaliza->setInputMask(QStringLiteral("999.999.999-99;_"));
    else if (tipo.contains(QLatin1String("CNPJ"))) EdtLocaliza->setInputMask(qrv::mascaraCNPJ(QLatin1Char('_')));
    else EdtLocaliza->setInputMask(QString());
}

void TfrmLocalizaContrato::EdtLocalizaKeyDown() {
    // With a mask the edit keeps its separators: a CPF or CNPJ search without a digit is blank.
    const bool comMascara = !EdtLocaliza->inputMask().isEmpty();
    // An untouched CPF edit reads "..-", which is not empty even after trimming, so the second
    // test strips the separators first.
    if (EdtLocaliza->text().trimmed().isEmpty() || (comMascara && qrv::cnpjSemMascara(EdtLocaliza->text()).isEmpty())) {
        MSG_OK(QStringLiteral("Digite a informação a ser pesquisada."), true);
        EdtLocaliza->setFocus();
        return;
    }
    Montaqry();
}

QString TfrmLocalizaContrato::Condicao(Busca busca, bool dependente) {
    const QString texto = EdtLocaliza->text().trimmed();
    // Both parts of the union share one qry, so the name searches need separate parameters: "nome"
    // for the holder and "nomeD" for the dependant. The document and number searches bind the same
    // name twice with the same value, which serves both parts.
    const QString sufixo = dependente ? QStringLiteral("D") : QString();
    const QString pessoa = dependente ? QStringLiteral("PD") : QStringLiteral("P");
    switch (busca) {
    case Nome:
        // The name is searched on tbgPessoa itself (PN or PDN), while the social name below is
        // searched on the view's alias.
        return qrv::db::nameCondition(qry, qrv::db::NameColumn(qrv::registros::pessoas::kNomeDaPessoa, dependente ? "PDN" : "PN"),
                                      qrv::db::NameMatch::StartsWith, texto, QStringLiteral("nome") + sufixo);
    case NomeSocial:
        return qrv::db::nameCondition(qry, qrv::db::NameColumn(pessoa + QStringLiteral(".dsNomeSocial")),
                                      qrv::db::NameMatch::StartsWith, texto, QStringLiteral("social") + sufixo);
    case CPF:
        // A CPF is kept as digits only, whatever the mask shows.
        qry.bind(QStringLiteral("documento"), qrv::documentoSemMascara(texto, true));
        // In the dependant part this is the dependant's own CPF, not the holder's.
        return pessoa + QStringLiteral(".cdCPF = :documento");
    case CNPJ:
        // The dependants are found by their holder's CNPJ (digits and letters).
        qry.bind(QStringLiteral("documento"), qrv::cnpjSemMascara(texto));
        return QStringLiteral("P.cdCNPJ = :documento");
    case ContratoAntigo:
        qry.bind(QStringLiteral("numero"), NumeroDigitado().value_or(-1));
        return QStringLiteral("C.idCliente = :numero");
    // An index without a case of its own, such as -1 when nothing is chosen, also leaves the
    // switch and searches by contract number.
    case Contrato:
        break;
    }
    // Contract numbers are whole numbers: any other text matches no contract.
    qry.bind(QStringLiteral("numero"), NumeroDigitado().value_or(-1));
    return QStringLiteral("C.cdContrato = :numero");
}

void TfrmLocalizaContrato::Montaqry() {
    const auto busca = static_cast<Busca>(cmbLocalizaPor->currentIndex());
    // The old text must go before Condicao runs, since Condicao binds its values to qry while the
    // new text is being built.
    qry.clear();
    // The search is wrapped as X so that one ORDER BY sorts holders and dependants together.
    qry.add(QStringLiteral("SELECT X.* FROM ("));
    qry.add(selectDaParte(false) + Condicao(busca, false));
    if (RdbAssociadosEDependentes->isChecked()) {
        // UNION drops rows that are equal in every column. Tipo differs between the parts, so
        // someone who is both holder and dependant of a contract is listed once as each.
        qry.add(QStringLiteral("UNION"));
        qry.add(selectDaParte(true) + Condicao(busca, true));
    }
    qry.add(QStringLiteral(") X ORDER BY ") + qrv::db::nameOrder(QStringLiteral("X.nmPessoa")));
    // Called before open, so the text has been handed over even when the query then fails.
    objLocal->SalvaTextoSQL(qry, QStringLiteral("LocalizaContrato.sql"));
    qry.open();
    MostraResultado({{"cdContrato", QStringLiteral("Contrato"), 50},
                     {"nmPessoa", QStringLiteral("Nome"), 200},
                     {"Tipo", QStringLiteral("Tipo"), 80},
                     {"cdCPFdaPessoa", QStringLiteral("CPF da Pessoa"), 80},
                     {"cdTelefones", QStringLiteral("Telefone"), 80},
                     {"nmLogradouro", QStringLiteral("Endereço"), 180},
                     {"nnEnderecoReside", QStringLiteral("Nº"), 30},
                     {"dsComplementoReside", QStringLiteral("Complemento"), 200},
                     {"nmBairro", QStringLiteral("Bairro"), 130},
                     {"nmCidade", QStringLiteral("Cidade"), 130},
                     {"sgEstado", QStringLiteral("Estado"), 40},
                     {"nmFilial", QStringLiteral("Filial"), 130},
                     {"cdCPF", QStringLiteral("CPF do Titular"), 80}},
                    QStringLiteral("Nenhum Contrato foi localizado!"));
}
