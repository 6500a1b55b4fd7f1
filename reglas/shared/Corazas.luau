-- The armour clients put on a giant robot's bones: shared parts (hip, back, launchers, fists,
-- legs, joints) and one dressing per robot type. Main plates take the type's `tono`, frames and
-- joints its `metal`, and each bone carries a band in the colour of the role whose zord brings
-- it. Special names: "Reactor" (pulses), "Arma" (light rings shown only with "espada"),
-- "Jabalina" (hidden once thrown), "Tambor" (spins when shooting). A piece with the attribute
-- "Desde" = n shows only for formats of n or more zords.
local Corazas = {}

local Compartido = game:GetService("ReplicatedStorage"):WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))
local Cuerpo = require(Compartido:WaitForChild("Cuerpo"))
local Robot = require(Compartido:WaitForChild("Robot"))
local Zevozuv = require(Compartido:WaitForChild("Zevozuv"))

local V = Vector3.new
local rgb = Color3.fromRGB
local METAL = Enum.Material.Metal
local NEON = Enum.Material.Neon
local VIDRIO = Enum.Material.Glass
local PLACA = Enum.Material.DiamondPlate
local TELA = Enum.Material.Fabric
local VERTICAL = Cuerpo.VERTICAL
local FRENTE = Cuerpo.FRENTE

local DORADO = rgb(232, 186, 64)
local NEGRO = rgb(28, 28, 32)
local BLANCO = rgb(238, 238, 240)

local function mezcla(a, b, t)
	return a:Lerp(b, t)
end

-- The colours one robot is dressed in.
local function paleta(equipo, tipo)
	local rolDe = {}
	for rol, huesos in Robot.Grupos do
		for _, h in huesos do
			rolDe[h] = Config.RolPorId[rol].tono
		end
	end
	return {
		equipo = equipo.color,
		oscuro = equipo.oscuro,
		luz = equipo.luz,
		tono = tipo.tono,
		metal = tipo.metal,
		sombra = mezcla(tipo.tono, tipo.metal, 0.45),
		rol = rolDe,
	}
end

-- Marks pieces (a part or a list of parts) as shown only from n zords per robot.
local function desde(piezas, n)
	if rawget(piezas, 1) == nil then
		piezas:SetAttribute("Desde", n)
		return piezas
	end
	for _, p in piezas do
		p:SetAttribute("Desde", n)
	end
	return piezas
end

local function nombrar(pieza, nombre)
	pieza.Name = nombre
	return pieza
end

-- Runs f for the left (x sign -1) and right (+1) side.
local function ambos(f)
	f("I", -1)
	f("D", 1)
end

-- Shared parts --------------------------------------------------------------------------

local function articulaciones(c, p, grueso)
	ambos(function(s, x)
		c:bola("Brazo" .. s, grueso * 1.15, V(0, 0, 0), p.metal, METAL)
		c:bola("Antebrazo" .. s, grueso * 0.95, V(0, 0, 0), p.metal, METAL)
		c:bola("Muslo" .. s, grueso * 1.1, V(0, 0, 0), p.metal, METAL)
		c:rueda("Pierna" .. s, grueso * 1.05, grueso * 1.1, V(0, 0, 0), nil, p.metal, METAL)
		c:bola("Pie" .. s, grueso * 0.8, V(0, 0, 0), p.metal, METAL)
	end)
	c:rueda("Cabeza", 7, 7, V(0, 1, 0), VERTICAL, p.metal, METAL)
end

local function cadera(c, p, ancho, fondo)
	c:caja("Cadera", V(ancho, 10, fondo), V(0, 0, 0), nil, p.metal, METAL)
	c:placa("Cadera", V(ancho * 0.55, 9, 3), V(0, -3, -fondo / 2 - 0.5), V(-8, 0, 0), p.tono, nil, 1.5)
	c:caja("Cadera", V(ancho + 1, 2.4, fondo + 1), V(0, 4.5, 0), nil, p.rol.Cadera)
end

-- The back pack carries the shield generator (its zone sits there).
local function espalda(c, p)
	c:caja("Torso", V(22, 20, 8), V(0, 19, 12), nil, p.metal, METAL)
	c:placa("Torso", V(18, 16, 3), V(0, 19, 17), nil, p.sombra, nil, 1.5)
	c:rueda("Torso", 10, 1.2, V(0, 19, 18.8), FRENTE, p.luz, NEON)
	c:caja("Torso", V(4, 12, 3), V(-9, 8, 14), nil, p.oscuro, METAL)
	c:caja("Torso", V(4, 12, 3), V(9, 8, 14), nil, p.oscuro, METAL)
end

local function lanzadores(c, p)
	ambos(function(s, x)
		local h = "Lanzador" .. s
		c:caja(h, V(9, 9, 13), V(0, 6, 1), nil, p.metal, METAL)
		c:placa(h, V(10, 10, 2.5), V(x * 0.5, 6, 8.5), nil, p.rol[h], nil, 1.2)
		for i = 0, 3 do
			local dx, dy = (i % 2 - 0.5) * 4, (math.floor(i / 2) - 0.5) * 4
			c:rueda(h, 3, 1, V(dx, 6 + dy, -5.6), FRENTE, p.luz, NEON)
		end
	end)
end

-- Light rings on each forearm: shown only while the plasma ("espada") lasts.
local function armas(c, p)
	ambos(function(s, x)
		local h = "Antebrazo" .. s
		nombrar(c:rueda(h, 12, 1.2, V(0, -6, 0), VERTICAL, p.luz, NEON), "Arma")
		nombrar(c:rueda(h, 12, 1.2, V(0, -13, 0), VERTICAL, p.luz, NEON), "Arma")
	end)
end

local function reactor(c, p, y, z, d)
	nombrar(c:bola("Torso", d, V(0, y, z), p.luz, NEON), "Reactor")
	c:rueda("Torso", d + 3, 1.6, V(0, y, z + 0.6), FRENTE, p.metal, METAL)
end

-- Legs: `pie` is "normal", "ancho" or "garra"; `g` the thickness.
local function piernas(c, p, pie, g)
	ambos(function(s, x)
		local muslo, pierna, piePie = "Muslo" .. s, "Pierna" .. s, "Pie" .. s
		c:placa(muslo, V(g, 17, g + 1), V(0, -9.5, 0), nil, p.tono, nil, 1.4)
		c:caja(muslo, V(g + 0.6, 3, g + 1.6), V(0, -4, 0), nil, p.rol[muslo])
		c:placa(pierna, V(g + 1, 16, g + 2), V(0, -9.5, 0), nil, p.tono, nil, 1.6)
		c:caja(pierna, V(g + 1.6, 3, g + 2.6), V(0, -13, 0), nil, p.rol[pierna])
		c:cuna(pierna, V(g - 1, 7, 3), V(0, -3, -(g + 2) / 2 - 1.2), V(0, 180, 0), p.sombra)
		if pie == "garra" then
			c:caja(piePie, V(6, 4, 7), V(0, -3, 0), nil, p.metal, METAL)
			for i = -1, 1 do
				c:pincho(piePie, 10, 2.6, V(i * 2.6, -4.5, -7), V(0, i * 14, 0), p.rol[piePie])
			end
			c:pincho(piePie, 6, 2.6, V(0, -4.5, 6), V(0, 180, 0), p.rol[piePie])
		else
			local ancho = if pie == "ancho" then 12 else 8.5
			c:caja(piePie, V(ancho, 5, 16), V(0, -3.5, -2.5), nil, p.metal, METAL)
			c:cuna(piePie, V(ancho, 3, 5), V(0, -2.5, -11.5), nil, p.rol[piePie])
			c:caja(piePie, V(ancho + 0.4, 1.2, 16.4), V(0, -5.5, -2.5), nil, p.oscuro)
		end
	end)
end

-- Upper arms and forearms with a role band; fists are per type.
local function brazos(c, p, g, hombrera)
	ambos(function(s, x)
		local brazo, ante = "Brazo" .. s, "Antebrazo" .. s
		c:placa(brazo, V(g, 17, g), V(x * 1, -10, 0), nil, p.sombra, nil, 1.2)
		c:caja(brazo, V(g + 0.6, 3, g + 0.6), V(x * 1, -15, 0), nil, p.rol[brazo])
		c:placa(ante, V(g + 1.5, 15, g + 1.5), V(0, -9, 0), nil, p.tono, nil, 1.4)
		c:caja(ante, V(g + 2, 2.6, g + 2), V(0, -3, 0), nil, p.rol[ante])
		if hombrera then
			c:placa(brazo, V(hombrera.X, hombrera.Y, hombrera.Z), V(x * 2, 2, 0), V(0, 0, x * -12), p.tono, nil, 2)
		end
	end)
end

local function punos(c, p, tam)
	ambos(function(s, x)
		local h = "Antebrazo" .. s
		c:caja(h, V(tam, tam, tam), V(0, -20, -0.5), nil, p.metal, METAL)
		c:caja(h, V(tam + 0.4, 2.4, tam * 0.6), V(0, -17.5, -tam * 0.3), nil, p.rol[h])
	end)
end

local function ojos(c, p, y, z, ancho)
	c:caja("Cabeza", V(ancho, 1.6, 1), V(0, y, z), nil, p.luz, NEON)
end

local function emblema(c, p, y, z)
	c:placa("Torso", V(10, 8, 1.2), V(0, y, z), nil, p.equipo)
end

-- Kensei: a samurai with laminated shoulder guards, kabuto horns and two katanas. ----------
local function kensei(c, p)
	-- Chest and lamellar belly.
	c:placa("Torso", V(34, 20, 20), V(0, 24, 0), nil, p.tono, nil, 2.4)
	c:caja("Torso", V(30, 3, 18), V(0, 12.5, 0), nil, p.metal, METAL)
	c:caja("Torso", V(28, 3, 17), V(0, 9.5, 0), nil, p.tono)
	c:caja("Torso", V(26, 3, 16), V(0, 6.5, 0), nil, p.metal, METAL)
	c:caja("Torso", V(24, 3, 15), V(0, 3.5, 0), nil, p.rol.Torso)
	emblema(c, p, 25, -10.6)
	reactor(c, p, 17, -9.2, 5)
	c:caja("Torso", V(16, 5, 14), V(0, 35, 1), nil, p.metal, METAL) -- collar
	-- Laminated shoulder guards (sode): three plates each, flaring out.
	ambos(function(s, x)
		local h = "Brazo" .. s
		for i = 0, 2 do
			c:caja(h, V(3, 5, 18 - i), V(x * (5.8 + i * 1.2), 3 - i * 5, 0), V(0, 0, x * 14), if i % 2 == 0 then p.tono else p.rol[h])
		end
		desde(c:caja(h, V(3.4, 1.2, 18.4), V(x * 5.4, 5.8, 0), V(0, 0, x * 14), DORADO, METAL), 4)
	end)
	brazos(c, p, 8)
	punos(c, p, 8)
	-- Skirt plates (kusazuri).
	cadera(c, p, 26, 16)
	for i, a in { -1, 1 } do
		c:placa("Cadera", V(11, 12, 2.4), V(a * 7, -7, -8.6), V(-6, 0, 0), p.tono, nil, 0)
		c:placa("Cadera", V(2.4, 12, 12), V(a * 13.6, -7, 0), V(0, 0, a * 6), p.sombra, nil, 0)
		if i == 1 then
			c:placa("Cadera", V(22, 12, 2.4), V(0, -7, 8.6), V(6, 0, 0), p.sombra, nil, 0)
		end
	end
	-- Kabuto: bowl, brim, mask and the two horns.
	c:huevo("Cabeza", V(15, 12, 15), V(0, 8, 0.5), nil, p.metal, METAL)
	c:caja("Cabeza", V(11, 8, 2), V(0, 5, -6.4), nil, p.rol.Cabeza)
	c:cuna("Cabeza", V(20, 3, 8), V(0, 5, 5), V(0, 180, 0), p.tono)
	ojos(c, p, 6.4, -7.6, 8)
	ambos(function(_, x)
		c:caja("Cabeza", V(1.4, 14, 2.6), V(x * 4, 17, -6), V(-8, 0, x * -26), DORADO, METAL)
	end)
	desde(c:bola("Cabeza", 3, V(0, 12.5, -7), p.luz, NEON), 4)
	-- Two katanas, blades forward from the fists.
	ambos(function(s, x)
		local h = "Antebrazo" .. s
		local largo = if s == "D" then 56 else 40
		c:caja(h, V(2, 2, 10), V(0, -20, 1), nil, NEGRO, TELA)
		c:rueda(h, 6, 1, V(0, -20, -4.5), FRENTE, DORADO, METAL)
		c:caja(h, V(0.8, 3.2, largo), V(0, -20, -5 - largo / 2), nil, BLANCO, METAL)
		c:cuna(h, V(0.8, 3.2, 4), V(0, -20, -7 - largo), nil, BLANCO, METAL)
	end)
	-- The banner on the back, for the biggest robots.
	desde(c:caja("Torso", V(1.2, 40, 1.2), V(8, 44, 17), nil, p.metal, METAL), 8)
	desde(c:caja("Torso", V(0.6, 18, 12), V(8, 52, 23), nil, p.equipo, TELA), 8)
	espalda(c, p)
	lanzadores(c, p)
	piernas(c, p, "normal", 9)
	articulaciones(c, p, 8)
	armas(c, p)
end

-- Yokozuna: a huge belly, braided belt, top-knot and shovel hands. ---------------------------
local function yokozuna(c, p)
	c:huevo("Torso", V(48, 38, 38), V(0, 12, -4), nil, p.tono)
	c:huevo("Torso", V(40, 20, 28), V(0, 30, 0), nil, p.tono)
	c:huevo("Torso", V(30, 10, 6), V(0, 27, -13), nil, p.rol.Torso)
	emblema(c, p, 30, -14)
	reactor(c, p, 14, -22.5, 6)
	-- Braided belt (mawashi) with hanging cords.
	c:caja("Cadera", V(46, 10, 40), V(0, 2, -2), nil, p.oscuro, TELA)
	for i = -3, 3 do
		c:bola("Cadera", 4, V(i * 5, 6.5, -22), BLANCO)
	end
	for i = -2, 2 do
		desde(c:caja("Cadera", V(1.6, 12, 1.6), V(i * 5, -4, -22.4), nil, BLANCO, TELA), 4)
	end
	c:caja("Cadera", V(30, 10, 4), V(0, -6, -21), nil, p.equipo, TELA)
	c:caja("Cadera", V(44, 2.4, 40), V(0, 7, -2), nil, p.rol.Cadera)
	-- Arms: thick, with shovel hands.
	ambos(function(s, x)
		local brazo, ante = "Brazo" .. s, "Antebrazo" .. s
		c:huevo(brazo, V(13, 24, 13), V(x * 1.5, -9, 0), nil, p.tono)
		c:caja(brazo, V(13.4, 3, 13.4), V(x * 1.5, -14, 0), nil, p.rol[brazo])
		c:huevo(ante, V(12, 20, 12), V(0, -8, 0), nil, p.tono)
		c:caja(ante, V(12.6, 3, 12.6), V(0, -3, 0), nil, p.rol[ante])
		c:caja(ante, V(18, 20, 5), V(0, -23, -3), nil, p.tono)
		c:caja(ante, V(18.6, 3, 5.6), V(0, -14, -3), nil, p.metal, METAL)
	end)
	-- Head with the top-knot.
	c:huevo("Cabeza", V(16, 16, 15), V(0, 8, 0), nil, p.tono)
	c:huevo("Cabeza", V(16.6, 8, 15.6), V(0, 13, 1), nil, NEGRO)
	c:huevo("Cabeza", V(5, 4, 9), V(0, 18, 2), V(-20, 0, 0), NEGRO)
	c:caja("Cabeza", V(5.4, 1.6, 2), V(0, 17, -2), nil, p.rol.Cabeza)
	ojos(c, p, 8, -7.2, 9)
	-- Thick legs.
	ambos(function(s, _)
		c:huevo("Muslo" .. s, V(17, 24, 17), V(0, -9, 0), nil, p.tono)
	end)
	desde(c:huevo("Torso", V(22, 6, 22), V(0, 40, 2), nil, p.metal, METAL), 8)
	espalda(c, p)
	lanzadores(c, p)
	piernas(c, p, "ancho", 12)
	articulaciones(c, p, 10)
	armas(c, p)
end

-- Dragón: scales, a dragon head, a tail, a long lance and a round shield. --------------------
local function dragon(c, p)
	c:placa("Torso", V(32, 30, 20), V(0, 19, 0), nil, p.tono, nil, 2)
	-- Rows of scales on the chest.
	for fila = 0, 2 do
		for i = -2, 2 do
			local pieza = c:cuna("Torso", V(5, 4, 2), V(i * 5.6 + (fila % 2) * 2.8, 10 + fila * 5, -10.6), V(0, 0, 0),
				if (i + fila) % 2 == 0 then p.sombra else p.rol.Torso)
			if fila == 2 then
				desde(pieza, 4)
			end
		end
	end
	emblema(c, p, 29, -10.6)
	reactor(c, p, 22, -10.2, 4.5)
	cadera(c, p, 24, 16)
	brazos(c, p, 8, V(12, 4, 14))
	punos(c, p, 8)
	-- Dragon head: skull, snout, jaw, horns.
	c:caja("Cabeza", V(12, 10, 12), V(0, 6, 0), nil, p.tono)
	c:placa("Cabeza", V(9, 6, 10), V(0, 5, -10), nil, p.tono, nil, 0)
	c:caja("Cabeza", V(8, 2.4, 10), V(0, 1.2, -9), nil, p.metal, METAL)
	c:caja("Cabeza", V(12.4, 2.4, 4), V(0, 10, 0), nil, p.rol.Cabeza)
	ojos(c, p, 8, -6.2, 9)
	ambos(function(_, x)
		c:pincho("Cabeza", 12, 2.6, V(x * 4.5, 12, 6), V(30, 180 + x * 12, 0), p.metal, METAL)
	end)
	-- Tail: three tapering segments down the back.
	c:caja("Cadera", V(8, 8, 14), V(0, -2, 14), V(-20, 0, 0), p.tono)
	c:caja("Cadera", V(6, 6, 14), V(0, -8, 25), V(-30, 0, 0), p.sombra)
	c:pincho("Cadera", 12, 4.6, V(0, -13, 35), V(150, 0, 0), p.metal, METAL)
	-- Back fins, for bigger robots.
	for i = 0, 2 do
		desde(c:cuna("Torso", V(2, 6, 6), V(0, 12 + i * 8, 11), V(0, 180, 0), p.rol.Torso), 4)
	end
	-- The long lance in the right hand: it is the javelin, hidden once thrown.
	nombrar(c:rueda("AntebrazoD", 2.6, 84, V(0, -20, -22), FRENTE, p.metal, METAL), "Jabalina")
	for _, pieza in c:punta("AntebrazoD", 5, 12, 1.4, V(0, -20, -70), V(-90, 0, 0), DORADO, METAL) do
		nombrar(pieza, "Jabalina")
	end
	c:caja("AntebrazoD", V(3, 3, 10), V(0, -20, 0), nil, p.oscuro, TELA)
	-- The round shield on the left forearm, facing out.
	c:rueda("AntebrazoI", 28, 2, V(-7, -11, -2), nil, p.tono)
	c:rueda("AntebrazoI", 20, 2.4, V(-7.4, -11, -2), nil, p.equipo)
	c:bola("AntebrazoI", 6, V(-8.4, -11, -2), DORADO, METAL)
	espalda(c, p)
	lanzadores(c, p)
	piernas(c, p, "normal", 9)
	articulaciones(c, p, 8)
	armas(c, p)
end

-- Vendaval: a military block with a rotating cannon, a shotgun hand and an ammunition pack. ----
local function vendaval(c, p)
	c:caja("Torso", V(38, 28, 24), V(0, 19, 0), nil, p.tono)
	c:caja("Torso", V(38.6, 3, 24.6), V(0, 8, 0), nil, p.rol.Torso)
	c:cuna("Torso", V(38, 6, 8), V(0, 30, -10), nil, p.sombra)
	c:caja("Torso", V(14, 6, 1), V(-9, 22, -12.4), nil, p.metal, PLACA)
	emblema(c, p, 22, -12.6)
	reactor(c, p, 14, -12.2, 4)
	cadera(c, p, 28, 18)
	brazos(c, p, 9, V(14, 6, 16))
	-- Head: a helmet block with a visor slit.
	c:caja("Cabeza", V(13, 10, 13), V(0, 6, 0), nil, p.tono)
	c:caja("Cabeza", V(15, 2, 15), V(0, 11.5, 0), nil, p.rol.Cabeza)
	ojos(c, p, 6, -6.6, 10)
	desde(c:caja("Cabeza", V(1, 10, 1), V(5, 15, 4), nil, p.metal, METAL), 4)
	-- Left hand: the rotating cannon.
	c:caja("AntebrazoI", V(10, 10, 10), V(0, -20, 0), nil, p.metal, METAL)
	nombrar(c:caja("AntebrazoI", V(8, 8, 26), V(0, -21, -14), nil, p.sombra, METAL), "Tambor")
	c:rueda("AntebrazoI", 10, 3, V(0, -21, -27), FRENTE, p.metal, METAL)
	-- Right hand: the shotgun.
	c:caja("AntebrazoD", V(9, 9, 12), V(0, -20, 1), nil, p.metal, METAL)
	for _, dx in { -1.8, 1.8 } do
		c:rueda("AntebrazoD", 3.4, 24, V(dx, -20, -16), FRENTE, NEGRO, METAL)
	end
	c:caja("AntebrazoD", V(8, 3, 8), V(0, -23.5, -6), nil, p.tono)
	-- Ammunition pack and belt to the cannon.
	c:caja("Torso", V(24, 18, 10), V(0, 18, 15), nil, p.sombra, PLACA)
	for i = 0, 4 do
		desde(c:caja("Torso", V(3, 2, 2), V(-12 - i * 1.2, 12 - i * 3, 10 - i * 1.6), nil, DORADO, METAL), 4)
	end
	desde(c:caja("Torso", V(6, 12, 14), V(-24, 30, 6), nil, p.metal, METAL), 8)
	desde(c:caja("Torso", V(6, 12, 14), V(24, 30, 6), nil, p.metal, METAL), 8)
	espalda(c, p)
	lanzadores(c, p)
	piernas(c, p, "ancho", 10)
	articulaciones(c, p, 9)
	armas(c, p)
end

-- Polaris: a horseshoe magnet on one arm, coils on the shoulders and a ring on the back. -------
local function polaris(c, p)
	local cobre = rgb(196, 118, 58)
	c:placa("Torso", V(32, 28, 20), V(0, 19, 0), nil, p.tono, nil, 2.2)
	c:caja("Torso", V(32.6, 3, 20.6), V(0, 8, 0), nil, p.rol.Torso)
	emblema(c, p, 27, -10.6)
	reactor(c, p, 17, -10.2, 6)
	cadera(c, p, 24, 16)
	brazos(c, p, 8)
	punos(c, p, 8)
	-- Coils on the shoulders.
	ambos(function(s, x)
		local h = "Brazo" .. s
		for i = 0, 2 do
			c:rueda(h, 13 - i, 2.2, V(x * (5 + i * 2.6), 3, 0), nil, if i % 2 == 0 then cobre else p.metal, METAL)
		end
		desde(c:bola(h, 4, V(x * 13.5, 3, 0), p.luz, NEON), 4)
	end)
	-- The horseshoe magnet on the right hand: two prongs and the bend.
	c:caja("AntebrazoD", V(16, 5, 5), V(0, -22, 2), nil, p.tono)
	for _, dx in { -5.5, 5.5 } do
		c:caja("AntebrazoD", V(5, 5, 14), V(dx, -22, -7), nil, p.tono)
		c:caja("AntebrazoD", V(5.4, 5.4, 4), V(dx, -22, -15), nil, if dx < 0 then rgb(210, 50, 50) else BLANCO, METAL)
	end
	-- Head: round with an antenna.
	c:huevo("Cabeza", V(14, 13, 14), V(0, 7, 0), nil, p.tono)
	c:caja("Cabeza", V(10, 2.4, 2), V(0, 7, -6.6), nil, p.rol.Cabeza)
	ojos(c, p, 8, -6.8, 8)
	c:caja("Cabeza", V(1, 8, 1), V(0, 17, 0), nil, p.metal, METAL)
	desde(c:bola("Cabeza", 3, V(0, 21, 0), p.luz, NEON), 4)
	-- The ring on the back: eight segments around a circle.
	for i = 0, 7 do
		local a = i * math.pi / 4
		local pieza = c:caja("Alas", V(3, 11, 3), V(math.cos(a) * 14, 6 + math.sin(a) * 14, 4), V(0, 0, math.deg(a) + 90),
			p.luz, NEON)
		if i % 2 == 1 then
			desde(pieza, 4)
		end
	end
	espalda(c, p)
	lanzadores(c, p)
	piernas(c, p, "normal", 9)
	articulaciones(c, p, 8)
	armas(c, p)
end

-- Cóndor: slender, with feathered wings, a beak and claws. ---------------------------------
local function condor(c, p)
	c:placa("Torso", V(26, 26, 16), V(0, 20, 0), nil, p.tono, nil, 2)
	c:trapecio("Torso", 18, 10, 10, 14, V(0, 6, 0), nil, p.sombra)
	c:caja("Torso", V(26.6, 2.4, 16.6), V(0, 9, 0), nil, p.rol.Torso)
	emblema(c, p, 27, -8.6)
	reactor(c, p, 18, -8.2, 4)
	cadera(c, p, 20, 14)
	brazos(c, p, 7)
	-- Claws on both hands.
	ambos(function(s, x)
		local h = "Antebrazo" .. s
		c:caja(h, V(7, 6, 7), V(0, -19, 0), nil, p.metal, METAL)
		for i = -1, 1 do
			c:pincho(h, 9, 2, V(i * 2.4, -23, -2), V(-60, i * 10, 0), p.rol[h])
		end
	end)
	-- Head with the beak.
	c:huevo("Cabeza", V(11, 12, 14), V(0, 7, 0), nil, p.tono)
	c:caja("Cabeza", V(11.4, 2, 6), V(0, 10, 3), nil, p.rol.Cabeza)
	ojos(c, p, 8, -6.6, 7)
	c:pincho("Cabeza", 12, 4.6, V(0, 5, -11), V(12, 0, 0), DORADO)
	-- Feathered wings: five feathers each, fanned out and up.
	ambos(function(_, x)
		for i = 0, 4 do
			local pieza = c:caja("Alas", V(30 - i * 3, 1.2, 6), V(x * (15 - i * 1.5), 6 + i * 3.6, 2 + i * 0.8),
				V(0, x * -10, x * (20 + i * 14)), if i % 2 == 0 then p.tono else p.rol.Alas)
			if i == 4 then
				desde(pieza, 4)
			end
		end
	end)
	-- Tail feathers, for bigger robots.
	for i = -1, 1 do
		desde(c:caja("Cadera", V(3, 1, 18), V(i * 3.5, -2, 14), V(-20, i * 12, 0), p.tono), 8)
	end
	espalda(c, p)
	lanzadores(c, p)
	piernas(c, p, "garra", 7)
	articulaciones(c, p, 7)
	armas(c, p)
end

local VESTIR = {
	espada = kensei,
	sumo = yokozuna,
	lanza = dragon,
	metralleta = vendaval,
	iman = polaris,
	condor = condor,
}

-- Dresses the robot model of `equipo` as the type `zelan` (a record or an id) and returns the
-- new pieces.
function Corazas.vestir(modelo, equipo, zelan)
	local tipo = if type(zelan) == "table" then zelan else Zevozuv.PorId[zelan]
	if not tipo then
		error("tipo de robot desconocido: " .. tostring(zelan))
	end
	local c = Cuerpo.sobre(modelo)
	VESTIR[tipo.id](c, paleta(equipo, tipo))
	return c.piezas
end

return Corazas
