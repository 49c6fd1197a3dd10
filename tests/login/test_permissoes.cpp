// Operation codes: the permission rule, the load of the user's codes and the enabling of a window.
#include "BaseLogin.h"

#include "app/CatalogoDeOperacoes.h"
#include "app/login/DadosDeReferencia.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmSimples.h"
#include "app/uDM.h"
#include "banking/RotasDeBoleto.h"
#include "contracts/StatusDoContrato.h"
#include "platform/ui/Tag.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qrv::janelas;

using qrv::login::BancoSemUsuarios;
using qrv::login::PreparaPrimeiraExecucao;
using qrv::login::SemeiaChavesFixas;
using qrv::login::SemeiaRegioesEEstados;

TEST(Permissao, RuleTable) {
    TLocal l;
    l.Permissoes = QStringList{"100", "200", "200"};
    l.Negacoes = QStringList{"200", "300"};
    struct Caso { int codigo; bool permitido; };
    const Caso casos[] = {{0, true}, {100, true}, {200, false}, {300, false}, {400, false}, {10, false}};
    for (const Caso c : casos) EXPECT_EQ(l.Permitido(c.codigo), c.permitido) << c.codigo;
}

class Operacoes : public BaseLogin {
protected:
    int grupo(const QString& nome, int exclusao, const QList<int>& codigos, int usuario) {
        exec("INSERT INTO segGrupo (nmGrupo, flExclusao) VALUES (:n, :e)", {{"n", nome}, {"e", exclusao}});
        const int g = valor("SELECT MAX(idGrupo) FROM segGrupo").toInt();
        for (int c : codigos) {
            if (valor("SELECT COUNT(*) FROM segOperacao WHERE cdOperacao = :c", {{"c", c}}).toInt() == 0)
                exec("INSERT INTO segOperacao (cdOperacao) VALUES (:c)", {{"c", c}});
            exec("INSERT INTO segOperacaoGrupo (idGrupo, idOperacao) SELECT :g, idOperacao FROM segOperacao WHERE cdOperacao = :c",
                 {{"g", g}, {"c", c}});
        }
        exec("INSERT INTO segUsuarioGrupo (idPessoa, idGrupo) VALUES (:p, :g)", {{"p", usuario}, {"g", g}});
        return g;
    }
};

TEST_F(Operacoes, GrantedDeniedAndIgnoredGroups) {
    const int id = criaUsuario("fulano", "Senha123");
    grupo("Vendas", 0, {10101, 20202}, id);
    grupo("Bloqueios", 1, {20202}, id);
    grupo("Outro", 2, {30303}, id);
    local->idUsuario = id;
    local->SelecionaOperacoes();
    QStringList p = local->Permissoes, n = local->Negacoes;
    p.sort();
    EXPECT_EQ(p, (QStringList{"10101", "20202"}));
    EXPECT_EQ(n, QStringList{"20202"});
    EXPECT_TRUE(local->Permitido(10101));
    EXPECT_FALSE(local->Permitido(20202));
    EXPECT_FALSE(local->Permitido(30303));
    EXPECT_TRUE(DM->qryPermissoes->isOpen());
}

TEST_F(Operacoes, UserInNoGroupHasEmptyListsAndNoUserKeepsThem) {
    const int id = criaUsuario("fulano", "Senha123");
    local->Permissoes = QStringList{"1"};
    local->idUsuario = 0;
    local->SelecionaOperacoes();
    EXPECT_EQ(local->Permissoes, QStringList{"1"});
    local->idUsuario = id;
    local->SelecionaOperacoes();
    EXPECT_TRUE(local->Permissoes.isEmpty());
    EXPECT_TRUE(local->Negacoes.isEmpty());
}

TEST_F(Operacoes, AdministratorOfTheFirstRunHoldsEveryCode) {
    // Codes that existed when the first run created the administrator's group.
    exec("DELETE FROM segOperacaoGrupo");
    exec("DELETE FROM segUsuarioGrupo");
    exec("INSERT INTO segOperacao (cdOperacao) VALUES (11111)");
    exec("INSERT INTO segOperacao (cdOperacao) VALUES (22222)");
    exec("DELETE FROM segVisibilidadeFilial");
    exec("DELETE FROM segUsuario");
    qputenv("QRV_ADMIN_LOGIN", "chefe");
    qputenv("QRV_ADMIN_SENHA", "Chefe#2024x");
    QString erro;
    EXPECT_TRUE(PreparaPrimeiraExecucao(con(), erro)) << erro.toStdString();
    EXPECT_FALSE(qEnvironmentVariableIsSet("QRV_ADMIN_SENHA"));  // no program started later inherits it
    qunsetenv("QRV_ADMIN_LOGIN");
    qunsetenv("QRV_ADMIN_SENHA");
    // The administrator is a natural person the person register finds by name.
    EXPECT_EQ(valor("SELECT C.nmPessoa FROM vwPessoaChar C INNER JOIN segUsuario U ON U.idPessoa = C.idPessoa "
                    "WHERE U.nmLogin = 'chefe'"),
              "administrador");
    ASSERT_TRUE(local->Fazer_Login("chefe", "Chefe#2024x")) << dialogos->ultimaMensagem().toStdString();
    local->SelecionaOperacoes();
    // Every code in the table, and the whole catalogue (registered by the first run): the main
    // menu's codes and those the windows test (address registers, homologation).
    EXPECT_TRUE(local->Permissoes.contains("11111"));
    EXPECT_TRUE(local->Permissoes.contains("22222"));
    for (const char* codigo : {"20000", "21000", "23306", "102022000", "102022001", "102022002", "102022005",
                               "102011001", "102012002", "102013005", "102014001", "102014010", "102025001"})
        EXPECT_TRUE(local->Permitido(QString(codigo).toInt())) << codigo;
    for (const auto& [codigo, descricao] : qrv::app::CatalogoDeOperacoes())
        EXPECT_TRUE(local->Permitido(codigo)) << codigo << " " << descricao.toStdString();
    EXPECT_EQ(local->Permissoes.size(), valor("SELECT COUNT(*) FROM segOperacao").toInt());
}

TEST_F(Operacoes, FirstRunRefusesAWeakPasswordAndCreatesNothing) {
    exec("DELETE FROM segVisibilidadeFilial");
    exec("DELETE FROM segUsuario");
    qputenv("QRV_ADMIN_LOGIN", "chefe");
    qputenv("QRV_ADMIN_SENHA", "curta");
    QString erro;
    EXPECT_FALSE(PreparaPrimeiraExecucao(con(), erro));
    qunsetenv("QRV_ADMIN_LOGIN");
    qunsetenv("QRV_ADMIN_SENHA");
    EXPECT_EQ(erro, "ERRO: A senha deve conter no mínimo 8 caracteres.");
    EXPECT_TRUE(BancoSemUsuarios(con()));
}

TEST_F(Operacoes, DesabilitaOperacoesFollowsTheLists) {
    QDialog janela;
    auto* lay = new QVBoxLayout(&janela);
    auto botao = [&](const char* nome, int tag, bool habilitado) {
        auto* b = new QPushButton(nome, &janela);
        b->setObjectName(nome);
        qrv::ui::setTag(b, tag);
        b->setEnabled(habilitado);
        lay->addWidget(b);
        return b;
    };
    QPushButton* livre = botao("livre", 0, false);
    QPushButton* concedido = botao("concedido", 100, true);
    QPushButton* negado = botao("negado", 200, true);
    QPushButton* alheio = botao("alheio", 300, true);
    auto* acao = new QAction("acao", &janela);
    qrv::ui::setTag(acao, 100);
    // A window nested in this one keeps its own controls.
    auto* interna = new QDialog(&janela);
    auto* deOutro = new QPushButton("deOutro", interna);
    qrv::ui::setTag(deOutro, 300);

    local->Permissoes = QStringList{"100", "200"};
    local->Negacoes = QStringList{"200"};
    local->idUsuario = 0;  // before any login: every tagged item disabled
    local->DesabilitaOperacoes(&janela);
    EXPECT_FALSE(livre->isEnabled());
    EXPECT_FALSE(concedido->isEnabled());
    EXPECT_FALSE(acao->isEnabled());
    EXPECT_FALSE(alheio->isEnabled());

    local->idUsuario = 1;
    local->DesabilitaOperacoes(&janela);
    EXPECT_TRUE(livre->isEnabled());
    EXPECT_TRUE(concedido->isEnabled());
    EXPECT_TRUE(acao->isEnabled());
    EXPECT_FALSE(negado->isEnabled());
    EXPECT_FALSE(alheio->isEnabled());
    EXPECT_TRUE(deOutro->isEnabled());
}

TEST_F(Operacoes, EveryCodeAWindowCarriesIsInTheCatalogue) {
    // The window itself, its buttons and controls, and its actions.
    const auto catalogo = qrv::app::CatalogoDeOperacoes();
    for (const QString& classe : RegistroDeJanelas::nomes()) {
        std::unique_ptr<TfrmSimples> janela(RegistroDeJanelas::procura(classe)->cria());
        QList<QObject*> objetos{janela.get()};
        objetos += janela->findChildren<QObject*>();
        for (QObject* o : objetos) {
            const int codigo = qrv::ui::tag(o);
            if (codigo != 0) {
                EXPECT_TRUE(catalogo.count(codigo)) << classe.toStdString() << " " << o->objectName().toStdString()
                                                    << " " << codigo;
            }
        }
    }
}

TEST_F(Operacoes, TheFirstRunWritesBrazilsRegionsAndStatesOnce) {
    // The first run of this test's database already wrote them.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgRegiao WHERE flSistema = 1").toInt(), 5);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgEstado").toInt(), 27);
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT sgEstado) FROM tbgEstado").toInt(), 27);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgEstado E JOIN tbgRegiao R ON R.idRegiao = E.idRegiao").toInt(), 27);
    EXPECT_EQ(valor("SELECT R.nmRegiao FROM tbgEstado E JOIN tbgRegiao R ON R.idRegiao = E.idRegiao "
                    "WHERE E.sgEstado = 'SP'").toString(), "Sudeste");
    EXPECT_EQ(valor("SELECT nmEstado FROM tbgEstado WHERE sgEstado = 'PI'").toString(), "Piauí");
    // Existing reference data is left as it is.
    exec("DELETE FROM tbgEstado WHERE sgEstado = 'AC'");
    SemeiaRegioesEEstados(con());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgEstado").toInt(), 26);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgRegiao").toInt(), 5);
}

TEST_F(Operacoes, TheFirstRunWritesTheRowsTheRulesNameByKeyAndTheirNumberingGoesOn) {
    // Written by this test database's first run.
    struct Linha {
        const char* sql;
        const char* esperado;
    };
    const Linha linhas[] = {
        {"SELECT nmStatus || '/' || flAtivo FROM qrvStatus WHERE idStatus = 2", "ATIVO/1"},
        {"SELECT nmStatus || '/' || flAtivo FROM qrvStatus WHERE idStatus = 3", "INATIVO/0"},
        {"SELECT nmStatus || '/' || flAtivo FROM qrvStatus WHERE idStatus = 4", "CANCELADO/0"},
        {"SELECT nmStatus || '/' || flAtivo FROM qrvStatus WHERE idStatus = 6", "PRÉ-VENDA/0"},
        {"SELECT nmFormaPagamento || '/' || flQuorvanel FROM tbgFormaPagamento WHERE idFormaPagamento = 4", "BOLETO/1"},
        {"SELECT dsEstadoCivil FROM tbgEstadoCivil WHERE idEstadoCivil = 1000", "NÃO DEFINIDO"},
        {"SELECT nmProfissao FROM tbgProfissao WHERE idProfissao = 1", "NÃO DEFINIDA"},
    };
    for (const Linha& l : linhas) EXPECT_EQ(valor(QString::fromUtf8(l.sql)).toString(), QString::fromUtf8(l.esperado)) << l.sql;

    // A clerk's new rows are numbered past the fixed keys.
    exec("INSERT INTO qrvStatus (nmStatus, flAtivo) VALUES ('SUSPENSO', 0)");
    EXPECT_GT(valor("SELECT idStatus FROM qrvStatus WHERE nmStatus = 'SUSPENSO'").toInt(), 6);
    exec("INSERT INTO tbgProfissao (nmProfissao) VALUES ('PEDREIRO')");
    EXPECT_GT(valor("SELECT idProfissao FROM tbgProfissao WHERE nmProfissao = 'PEDREIRO'").toInt(), 1);
    exec("INSERT INTO tbgEstadoCivil (dsEstadoCivil) VALUES ('CASADO')");
    EXPECT_GT(valor("SELECT idEstadoCivil FROM tbgEstadoCivil WHERE dsEstadoCivil = 'CASADO'").toInt(), 1000);

    // A contract of the new installation is cancelled and shows its status's name.
    exec("INSERT INTO qrvContrato (cdContrato, idStatus) VALUES (1, 2)");
    const int contrato = valor("SELECT idContrato FROM qrvContrato WHERE cdContrato = 1").toInt();
    qrv::contratos::MudaStatusManual(con(), contrato, 1, false, "Pedido do titular por escrito");
    EXPECT_EQ(valor("SELECT S.nmStatus FROM qrvContrato C JOIN qrvStatus S ON S.idStatus = C.idStatus "
                    "WHERE C.idContrato = :c", {{"c", contrato}}).toString(), "CANCELADO");

    // A second run keeps what a clerk changed and puts back only what is missing.
    exec("UPDATE qrvStatus SET nmStatus = 'EM DIA' WHERE idStatus = 2");
    exec("DELETE FROM qrvStatus WHERE idStatus = 6");
    SemeiaChavesFixas(con());
    EXPECT_EQ(valor("SELECT nmStatus FROM qrvStatus WHERE idStatus = 2").toString(), "EM DIA");
    EXPECT_EQ(valor("SELECT nmStatus FROM qrvStatus WHERE idStatus = 6").toString(), "PRÉ-VENDA");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvStatus").toInt(), 5);  // the four and the clerk's
}

// What a new installation needs before a clerk can reach a slip, a burial and a cremation: the event
// types the rules test by number with their flags and groups, the cremation types, the banks of the
// slip routes, the slip payment form offered to agreements, and the booklet launch's end setting.
TEST_F(Operacoes, TheFirstRunWritesTheEventTypesBanksAndSettingsTheWindowsNeed) {
    struct Linha {
        const char* sql;
        const char* esperado;
    };
    // name / the four person flags / occupies, frees / group (0: none)
    const char* tipo = "SELECT nmTipoEvento || '/' || flCadastraFalecido || flCadastraMembroCorpo || flLocalizaFalecido || "
                       "flLocalizaMembroCorpo || '/' || flOcupaGaveta || flDesocupaGaveta || '/' || COALESCE(idTipoGrupoEvento, 0) "
                       "FROM qrvTipoEvento WHERE ";
    const Linha linhas[] = {
        {"idTipoEvento = 1", "INUMAÇÃO/1000/10/1"},
        {"idTipoEvento = 2", "EXUMAÇÃO/0010/01/2"},
        {"idTipoEvento = 3", "TRANSLADO/0010/10/0"},
        {"idTipoEvento = 5", "EXUMAÇÃO DE MEMBRO/0001/01/2"},
        {"idTipoEvento = 11", "RE-INUMAÇÃO/0010/10/0"},
        {"nmTipoEvento = 'CREMAÇÃO'", "CREMAÇÃO/1000/00/5"},
        {"nmTipoEvento = 'CREMAÇÃO DE MEMBRO'", "CREMAÇÃO DE MEMBRO/0100/00/5"},
    };
    for (const Linha& l : linhas)
        EXPECT_EQ(valor(QString::fromUtf8(tipo) + QString::fromUtf8(l.sql)).toString(), QString::fromUtf8(l.esperado)) << l.sql;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvTipoEvento").toInt(), 7);
    EXPECT_EQ(valor("SELECT flAcordoQuorvanel FROM tbgFormaPagamento WHERE idFormaPagamento = 4").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cntParametro WHERE nmParametro = 'FORMATAR FATURA ATE' AND vlData IS NULL").toInt(), 1);

    // Every slip route is a bank under the name the lists show it by; a route that makes no slip here
    // is inactive, so no list offers it, and the others are offered as deposit banks in the write-off.
    for (const qrv::boleto::RotaDeBoleto& r : qrv::boleto::RotasDeBoleto()) {
        const bool gera = r.gerador != qrv::boleto::Gerador::Nenhum;
        EXPECT_EQ(valor("SELECT nmBanco || '/' || flInativo || '/' || flExibeNaTelaDeBaixa FROM tbgBanco WHERE idBanco = :b", {{"b", r.idBanco}})
                      .toString(),
                  r.nome + (gera ? "/0/1" : "/1/0"))
            << r.idBanco;
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgBanco").toInt(), static_cast<int>(qrv::boleto::RotasDeBoleto().size()));

    // A clerk's first event type is numbered past every type the rules name.
    exec("INSERT INTO qrvTipoEvento (nmTipoEvento, flOcupaGaveta) VALUES ('SEPULTAMENTO EM GAVETA', 1)");
    EXPECT_GT(valor("SELECT idTipoEvento FROM qrvTipoEvento WHERE nmTipoEvento = 'SEPULTAMENTO EM GAVETA'").toInt(), 11);

    // A second run puts back only what is missing and keeps what the group changed.
    exec("DELETE FROM qrvTipoEvento WHERE idTipoEvento = 2");
    exec("UPDATE qrvTipoEvento SET nmTipoEvento = 'SEPULTAMENTO' WHERE idTipoEvento = 1");
    exec("DELETE FROM tbgBanco WHERE idBanco = 6");
    exec("UPDATE cntParametro SET vlData = :d WHERE nmParametro = 'FORMATAR FATURA ATE'",
         {{"d", QDateTime(QDate(2025, 12, 1), QTime(0, 0))}});
    SemeiaChavesFixas(con());
    EXPECT_EQ(valor(QString::fromUtf8(tipo) + "idTipoEvento = 2").toString(), "EXUMAÇÃO/0010/01/2");
    EXPECT_EQ(valor("SELECT nmTipoEvento FROM qrvTipoEvento WHERE idTipoEvento = 1").toString(), "SEPULTAMENTO");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvTipoEvento").toInt(), 8);  // the seven and the clerk's
    EXPECT_EQ(valor("SELECT nmBanco FROM tbgBanco WHERE idBanco = 6").toString(), "BRADESCO QRV");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgBanco").toInt(), static_cast<int>(qrv::boleto::RotasDeBoleto().size()));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cntParametro WHERE nmParametro = 'FORMATAR FATURA ATE'").toInt(), 1);
    EXPECT_FALSE(valor("SELECT vlData FROM cntParametro WHERE nmParametro = 'FORMATAR FATURA ATE'").isNull());
}
