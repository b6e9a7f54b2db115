# Sourced by the test scripts: the dialogue's texts as the tests expect them, the one copy of
# them for the shell (dialogue_texts.h is the one for C++). Each is without its last line end.
menu='============================
Wybierz jednostke
-----------------------------
 1  - sekunda
 2  - minuta
 3  - godzina
 4  - dzien
-----------------------------'
prompt='============================
podaj liczbe'
rule='-----------------------------'
continuation='-----------------------------
1 - ide dalej
2 - koniec'
# The minutes screen for 90 minutes (its first line ends in a space).
ninety_minutes='Jednostki 

sekundy:5400

godziny1.5

dni:0.0625'
# All that `printf '2 90 2\n' | przelicznik-czasu` writes, with a line end after the last line.
ninety_minutes_dialogue="$menu
$prompt
$rule
$ninety_minutes
$continuation
"
