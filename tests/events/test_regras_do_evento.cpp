// The event register's rules without a window: the 48-hour lock, the person tab a type chooses, the
// drawer's state, and the five-year wait before an exhumation (with the burial read from the database).
#include "EventosDeTeste.h"
#include "events/ChavesDoEvento.h"
#include "events/RegrasDoEvento.h"
#include "events/TipoEvento.h"

using namespace qrv::eventos;

TEST(BloqueioDeEdicao, QuarentaEOitoHorasContamDaDataDoEvento) {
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
    for (const Caso& c : casos)
        EXPECT_EQ(EdicaoBloqueada(evento.addSecs(c.minutos * 60), evento, c.liberado, c.localLibera), c.bloqueado)
            << c.minutos << " min, liberado " << c.liberado << ", local " << c.localLibera;
}

TEST(TipoDoEvento, OPrimeiroSinalDePessoaDecideAAba) {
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
    executa("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, idGaveta, idFalecido) VALUES (:c, 1, :d, :g, :f)",
            {{"c", contrato}, {"d", QDateTime(QDate(2020, 2, 29), QTime(16, 0))}, {"g", g2}, {"f", falecido}});
    const auto permitida = DataPermitidaDaExumacao(con(), falecido);
    ASSERT_TRUE(permitida.has_value());
    EXPECT_EQ(*permitida, QDate(2025, 2, 28));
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
    for (const Caso& c : casos)
        EXPECT_EQ(ExumacaoRetida(c.tipo, permitida, c.data, c.grupo), c.retida) << c.tipo << " " << c.data.toString().toStdString();
    EXPECT_FALSE(ExumacaoRetida(kTipoEventoExumacao, std::nullopt, QDate(2019, 1, 1), false));

    EXPECT_FALSE(UsuarioLiberaExumacao(con(), usuario));
    executa("INSERT INTO segUsuarioGrupo (idPessoa, idGrupo) VALUES (:p, 131)", {{"p", usuario}});
    EXPECT_FALSE(UsuarioLiberaExumacao(con(), usuario));
    executa("INSERT INTO segUsuarioGrupo (idPessoa, idGrupo) VALUES (:p, 132)", {{"p", usuario}});
    EXPECT_TRUE(UsuarioLiberaExumacao(con(), usuario));
}
