// The event register's rules without a window: the 48-hour lock, the person tab a type chooses, the
// drawer's state, and the wait before an exhumation (with the burial read from the database), the
// same in the save, the prints and SQL.
#include "EventosDeTeste.h"
#include "contracts/PrazoDaExumacao.h"
#include "events/ChavesDoEvento.h"
#include "events/ImpressoesDoEvento.h"
#include "events/OrdemETermoDoSepultamento.h"
#include "events/RegrasDoEvento.h"
#include "events/TipoEvento.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/db/Dialect.h"

using namespace qrv::eventos;

TEST(BloqueioDeEdicao, QuarentaEOitoHorasContamDaDataDoEvento) {
    // With the event at 14:30 on 1 March, the 48 hours end at 14:30 on 3 March.
    const QDateTime evento(QDate(2026, 3, 1), QTime(14, 30));
    struct Caso {
        qint64 minutos;
        bool liberado;
        bool localLibera;
        bool bloqueado;
    } casos[] = {
        {47 * 60 + 59, false, false, false},
        {48 * 60, false, false, false},
        {48 * 60 + 1, false, false, true},
        {48 * 60 + 1, true, false, false},
        {48 * 60 + 1, false, true, false},
        {30 * 24 * 60, false, false, true},
    };
    // The limit itself is still open: 2880 minutes can be edited and 2881 cannot. Past it, either
    // the release stored on the event or the one given locally is enough to open it again.
    for (const Caso& c : casos)
        EXPECT_EQ(EdicaoBloqueada(evento.addSecs(c.minutos * 60), evento, c.liberado, c.localLibera), c.bloqueado)
            << c.minutos << " min, liberado " << c.liberado << ", local " << c.localLibera;
}

TEST(TipoDoEvento, OPrimeiroSinalDePessoaDecideAAba) {
    // Builds a type from its four person flags, in the order in which the rule gives them
    // precedence.
    const auto tipo = [](bool cf, bool cm, bool lf, bool lm) {
        TTipoEvento t;
        t.flCadastraFalecido = cf;
        t.flCadastraMembro = cm;
        t.flLocalizaFalecido = lf;
        t.flLocalizaMembro = lm;
        return t;
    };
    struct Caso {
        TTipoEvento t;
        UsoDaPessoa uso;
        bool obito;
    } casos[] = {
        {tipo(true, false, true, false), UsoDaPessoa::CadastraFalecido, true},
        {tipo(false, true, true, false), UsoDaPessoa::CadastraMembro, false},
        {tipo(false, false, true, true), UsoDaPessoa::LocalizaFalecido, false},
        {tipo(false, false, false, true), UsoDaPessoa::LocalizaMembro, false},
        {tipo(false, false, true, false), UsoDaPessoa::LocalizaFalecido, true},
        {tipo(false, false, false, false), UsoDaPessoa::Nenhum, true},
    };
    // The two rules read the flags separately. With both "Localiza" flags set the deceased's tab
    // wins, yet the death data stay hidden, because in these cases any member flag hides them. A
    // type with no flag has no tab but still shows them.
    for (const Caso& c : casos) {
        EXPECT_EQ(UsoDaPessoaDoTipo(c.t), c.uso);
        EXPECT_EQ(MostraDadosDoObito(c.t), c.obito);
    }
}

TEST(TipoDoEvento, GavetaSoSeEscolheAoIncluirOuComODireitoDeAlterar) {
    TTipoEvento ocupa;
    ocupa.flOcupaGaveta = true;
    const TTipoEvento naoOcupa;
    struct Caso {
        const TTipoEvento* t;
        bool inserindo, alterando, direito;
        bool botao, obito;
    } casos[] = {
        {&ocupa, false, false, true, false, false},  // browsing
        {&ocupa, true, false, false, true, true},
        {&ocupa, false, true, false, false, true},   // altering without 23231
        {&ocupa, false, true, true, true, true},
        {&naoOcupa, true, false, true, false, true},
    };
    // The button needs a type that occupies a drawer and either an insertion or an alteration with
    // the right; inserting does not ask for the right. The death data follow only the mode, so
    // they are enabled even for a type that occupies nothing.
    for (const Caso& c : casos) {
        const EstadoDaGaveta e = EstadoDaGavetaDoTipo(*c.t, c.inserindo, c.alterando, c.direito);
        EXPECT_EQ(e.botaoVisivel, c.botao);
        EXPECT_EQ(e.obitoHabilitado, c.obito);
    }
}

class RegraDaExumacao : public EventosDeTeste {};

TEST_F(RegraDaExumacao, CincoAnosDoUltimoSepultamentoSalvoOGrupoQueLibera) {
    const int primeiro = sepultamento("José da Silva", g1, QDateTime(QDate(2018, 5, 10), QTime(9, 0)));
    const int falecido = falecidoDoEvento(primeiro);
    // A later burial of the same deceased (moved back) starts the wait again.
    executa("UPDATE qrvGaveta SET idFalecido = NULL WHERE idGaveta = :g", {{"g", g1}});
    // Written straight into the events, with no drawer set to hold the deceased, so the rule has
    // to find the latest burial from the events and not from the drawers.
    executa("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, idGaveta, idFalecido) VALUES (:c, 1, :d, :g, :f)",
            {{"c", contrato}, {"d", QDateTime(QDate(2020, 2, 29), QTime(16, 0))}, {"g", g2}, {"f", falecido}});
    const auto permitida = DataPermitidaDaExumacao(con(), falecido);
    ASSERT_TRUE(permitida.has_value());
    // Five years from 29 February 2020 fall in a year without that day, so the date becomes 28
    // February 2025. Counting from the first burial would have given 10 May 2023.
    EXPECT_EQ(*permitida, QDate(2025, 2, 28));
    // A deceased with no burial has no date at all, which the caller must tell apart from a date
    // already past.
    EXPECT_FALSE(DataPermitidaDaExumacao(con(), falecido + 100).has_value());

    struct Caso {
        int tipo;
        QDate data;
        bool grupo;
        bool retida;
    } casos[] = {
        {kTipoEventoExumacao, QDate(2025, 2, 28), false, true},   // the fifth anniversary
        {kTipoEventoExumacao, QDate(2025, 2, 27), false, true},
        {kTipoEventoExumacao, QDate(2025, 3, 1), false, false},   // the next day
        {kTipoEventoExumacao, QDate(2025, 2, 28), true, false},   // group 132
        {kTipoEventoExumacaoMembro, QDate(2021, 1, 1), false, false},
        {kTipoEventoInumacao, QDate(2021, 1, 1), false, false},
    };
    // The limit day still holds the exhumation back and the next day lets it through. Membership
    // of the group lifts the wait, and the other two types are not held even on a date long before
    // the limit.
    for (const Caso& c : casos)
        EXPECT_EQ(ExumacaoRetida(c.tipo, permitida, c.data, c.grupo), c.retida) << c.tipo << " " << c.data.toString().toStdString();
    // Without a known burial there is nothing to wait for, so even an early date passes.
    EXPECT_FALSE(ExumacaoRetida(kTipoEventoExumacao, std::nullopt, QDate(2019, 1, 1), false));

    EXPECT_FALSE(UsuarioLiberaExumacao(con(), usuario));
    // Belonging to some group is not enough; the answer turns true only once 132 is added beside
    // 131.
    executa("INSERT INTO segUsuarioGrupo (idPessoa, idGrupo) VALUES (:p, 131)", {{"p", usuario}});
    EXPECT_FALSE(UsuarioLiberaExumacao(con(), usuario));
    executa("INSERT INTO segUsuarioGrupo (idPessoa, idGrupo) VALUES (:p, 132)", {{"p", usuario}});
    EXPECT_TRUE(UsuarioLiberaExumacao(con(), usuario));
}

// One limit for the save and the prints: the days of the contract's place when it has them, else five
// years. The save holds an exhumation back on the limit and lets it through the day after; the
// attendance sheet, the burial order and the events report's SQL give that same day.
TEST_F(RegraDaExumacao, TheSaveAndThePrintsShareOneLimitByThePlacesDaysElseFiveYears) {
    struct Caso {
        QVariant dias;  // qrvLocal.nnQtdDiasExumacao
        QDate sepultamento;
        QDate limite;
    };
    // No value and 0 both mean five years. Otherwise days are counted, not months: 30 days from 31
    // January 2023 end on 2 March, and 1095 days from 2 March 2022 end on 1 March 2025, a day
    // short of three years because of 29 February 2024.
    const Caso casos[] = {
        {QVariant(), QDate(2024, 7, 11), QDate(2029, 7, 11)},
        {0, QDate(2020, 2, 29), QDate(2025, 2, 28)},
        {30, QDate(2023, 1, 31), QDate(2023, 3, 2)},
        {1095, QDate(2022, 3, 2), QDate(2025, 3, 1)},
    };
    for (const Caso& c : casos) {
        const QString rotulo = c.dias.toString() + " " + c.sepultamento.toString("dd/MM/yyyy");
        executa("UPDATE qrvLocal SET nnQtdDiasExumacao = :d WHERE idLocal = :l", {{"d", c.dias}, {"l", idLocal}});
        // The burial of the previous round still holds the drawer and would make this one be
        // refused.
        executa("UPDATE qrvGaveta SET idFalecido = NULL WHERE idGaveta = :g", {{"g", g1}});
        // Each round needs a deceased of its own: the rule takes the latest burial, so a shared
        // one would keep 2024-07-11 from the first round over the earlier dates that follow.
        const int evento = sepultamento("José da Silva", g1, QDateTime(c.sepultamento, QTime(16, 0)));
        // toInt turns the missing value into 0, which is how the two cases for five years meet in
        // the same call.
        EXPECT_EQ(qrv::contratos::LimiteDaExumacao(c.sepultamento, c.dias.toInt()), c.limite) << rotulo.toStdString();
        // The save.
        const auto permitida = DataPermitidaDaExumacao(con(), falecidoDoEvento(evento));
        EXPECT_EQ(permitida, c.limite) << rotulo.toStdString();
        EXPECT_TRUE(ExumacaoRetida(kTipoEventoExumacao, permitida, c.limite, false)) << rotulo.toStdString();
        EXPECT_FALSE(ExumacaoRetida(kTipoEventoExumacao, permitida, c.limite.addDays(1), false)) << rotulo.toStdString();
        // The attendance sheet and the burial order.
        const QString porExtenso = qrv::dataComNomeDoMes(c.limite);
        // The sheet is built from the saved event, whereas the order below gets the burial date as
        // typed text; both must arrive at the same limit.
        const auto ficha = MontaFicha(con(), evento);
        ASSERT_EQ(ficha->rowCount(), 1);
        EXPECT_EQ(ficha->value(0, ficha->fieldIndex("dtExumacao")).toString(), porExtenso) << rotulo.toStdString();
        const OrdemDigitada ordem{"1234", g2, "Ana Souza", "", "", c.sepultamento.toString("dd/MM/yyyy"), "10:00"};
        const auto dados = MontaOrdemSepultamento(con(), ordem);
        // A fatal check, since row 0 is read next.
        ASSERT_EQ(dados->rowCount(), 1);
        EXPECT_EQ(dados->value(0, dados->fieldIndex("dtExumacao")).toString(), porExtenso) << rotulo.toStdString();
        // The same rule in SQL, on this database.
        const QString limiteSql = qrv::contratos::LimiteDaExumacaoSql("E.dtEvento", "L.nnQtdDiasExumacao");
        // The date is turned into text by the dialect, so the comparison does not depend on how
        // the driver returns a computed date.
        const QVariant sql = valor("SELECT " + qrv::db::Dialect(con()).dateText(limiteSql) +
                                       " FROM qrvEvento E JOIN qrvContrato C ON C.idContrato = E.idContrato "
                                       "JOIN qrvLocal L ON L.idLocal = C.idLocal WHERE E.idEvento = :e",
                                   {{"e", evento}});
        EXPECT_EQ(sql.toString(), c.limite.toString("dd/MM/yyyy")) << rotulo.toStdString();
    }
}
