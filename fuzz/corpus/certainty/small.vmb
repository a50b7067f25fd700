VMBLyon
VMBNantes
CTRPrix	2
CTRConfort	1.5
NTN////////////	////////////
NTN          Lyon	7
CMP////////	////////	////////
CMP          Lyon / Nantes	3	6
CLT          Lyon	1
NTEune remarque
