// Every text the program writes, in one place. The Windows-1251 program is
// compiled from the same source with that execution character set, so each
// literal becomes the bytes of the build's encoding.
#pragma once

#include <array>
#include <string_view>

namespace tarvik::texts {

inline constexpr std::string_view title = "Расчет Г-образной LC цепи согласования (В.1.23) ";
inline constexpr std::string_view separator = "----------------------------------------------- ";

inline constexpr std::string_view prompt_f = " Частота, МГц = ";
inline constexpr std::string_view prompt_rs = " Сопротивление источника, Ом = ";
inline constexpr std::string_view prompt_r = " Сопротивление нагрузки (активная часть) R, Ом = ";
inline constexpr std::string_view prompt_x = " Сопротивление нагрузки (реактивная часть) jX, Ом = ";
inline constexpr std::string_view prompt_qcapacitor = " Добротность конденсатора (250-50000) = ";
inline constexpr std::string_view prompt_qinductor = " Добротность катушки (75-750) = ";
inline constexpr std::string_view prompt_p = " Входная мощность, Вт = ";

inline constexpr std::string_view repeat_question = " Рассчитать повторно? (Y/N) ";
inline constexpr std::array<std::string_view, 4> yes_answers = {"Y", "y", "Н", "н"};
inline constexpr std::string_view farewell = "73 !";

// Variants 1 (left) and 2 (right): the shunt element at the input.
inline constexpr std::array<std::string_view, 3> diagram_g1 = {
    " ---------L---------                 ---------C---------",
    " вход   C      выход                 вход   L      выход",
    " -------------------                 -------------------",
};
// Variants 3 (left) and 4 (right): the shunt element across the load.
inline constexpr std::array<std::string_view, 3> diagram_g3 = {
    " -------L-----------                 -------C-----------",
    " вход     C    выход                 вход     L    выход",
    " -------------------                 -------------------",
};

struct row_labels {
    std::string_view left;
    std::string_view right;
};
inline constexpr row_labels row_c = {"  C,   пФ\t= ", "C,   пФ       = "};
inline constexpr row_labels row_l = {"  L,   мкГн\t= ", "L,   мкГн     = "};
inline constexpr row_labels row_efficiency = {"  КПД, %\t= ", "КПД, %        = "};
inline constexpr row_labels row_qc = {"  Qc,  ВАр\t= ", "Qc,  ВАр      = "};
inline constexpr row_labels row_il = {"  IL,  А(эфф)\t= ", "IL,  А(эфф)   = "};
inline constexpr row_labels row_s11 = {"  S11 \t\t= ", "S11\t    = "};
inline constexpr row_labels row_s22 = {"  S22 \t\t= ", "S22\t    = "};
inline constexpr row_labels row_bandwidth = {"  S11(0.1), кГц\t= ", "S11(0.1), кГц = "};
inline constexpr row_labels row_ku2 = {"  Ku2, дБ\t= ", "Ku2, дБ       = "};

inline constexpr std::string_view note = "Для использования пригодна одна из приведенных LC схем";

}  // namespace tarvik::texts
