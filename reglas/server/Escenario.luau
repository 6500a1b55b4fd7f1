-- The stadium (built once) and the maze's visible parts (built per match). The collision
-- geometry is Laberinto's; this only draws it, sinks the doors and spouts the geysers.
-- Stated angles a put a point at (r cos a, r sin a) in (x, z): 90 degrees is +Z, team 1's end.
local Compartido = game:GetService("ReplicatedStorage"):WaitForChild("Shared")
local Config = require(Compartido.Config)
local Piezas = require(Compartido.Piezas)
local Laberinto = require(Compartido.Laberinto)
local Gradas = require(Compartido.Gradas)

local Escenario = {}

local rgb = Color3.fromRGB
local MAT = Enum.Material
local AMARILLO = rgb(255, 200, 40)
local GRIS_AZUL = rgb(150, 160, 185)
local SUELO = rgb(84, 90, 106)
local OSCURO = rgb(30, 32, 40)
local METAL = rgb(70, 74, 86)
local AGUA = rgb(70, 160, 230)
local VIOLETA = rgb(170, 90, 255)
local PI = math.pi

-- Walkable pieces of the duel platform grip; everything else is slippery.
local AGARRE = PhysicalProperties.new(1, 0.5, 0.1, 100, 1)

local arena = nil
local carpetaLaberinto = nil
local puertas = {} -- { partes, bases, nivel, bajo }
local chorros = {} -- { parte, geiser, alto }

-- Frame at angle a (radians) and radius r, height y, with -Z facing the centre.
local function radial(a, r, y)
	local x, z = r * math.cos(a), r * math.sin(a)
	return CFrame.new(x, y, z) * CFrame.Angles(0, math.atan2(math.cos(a), math.sin(a)), 0)
end

local function grados(g)
	return math.rad(g)
end

-- A vertical disc (cylinder) whose top is at `arriba`.
local function disco(padre, crear, x, arriba, z, radio, grueso, color, material, extra)
	local propiedades = {
		Shape = Enum.PartType.Cylinder,
		Size = Vector3.new(grueso, radio * 2, radio * 2),
		CFrame = CFrame.new(x, arriba - grueso / 2, z) * CFrame.Angles(0, 0, PI / 2),
		Color = color,
		Material = material or MAT.SmoothPlastic,
	}
	if extra then
		for k, v in extra do
			propiedades[k] = v
		end
	end
	return crear(padre, propiedades)
end

-- A horizontal block from a to b (points at the block's mid height), `ancho` wide.
local function tramo(padre, crear, a, b, ancho, alto, propiedades)
	local d = b - a
	local largo = vector.magnitude(d)
	if largo < 1e-3 then
		return nil
	end
	local pieza = crear(nil, propiedades)
	pieza.Size = Vector3.new(ancho, alto, largo)
	pieza.CFrame = CFrame.lookAlong((a + b) / 2, d / largo)
	pieza.Parent = padre
	return pieza
end

local function iluminar()
	local luz = game:GetService("Lighting")
	luz.ClockTime = 19.2
	luz.Brightness = 2
	luz.Ambient = rgb(190, 192, 212)
	luz.OutdoorAmbient = rgb(200, 200, 222)
	luz.ExposureCompensation = 0.4
	if not luz:FindFirstChildOfClass("Atmosphere") then
		local atmosfera = Instance.new("Atmosphere")
		atmosfera.Density = 0.2
		atmosfera.Haze = 1
		atmosfera.Color = rgb(150, 150, 190)
		atmosfera.Decay = rgb(60, 60, 100)
		atmosfera.Parent = luz
	end
	if not luz:FindFirstChildOfClass("BloomEffect") then
		local brillo = Instance.new("BloomEffect")
		brillo.Intensity = 0.5
		brillo.Size = 20
		brillo.Threshold = 1.4
		brillo.Parent = luz
	end
end

local function carpeta(nombre, padre)
	local f = Instance.new("Folder")
	f.Name = nombre
	f.Parent = padre
	return f
end

local function piso(padre)
	Piezas.solida(padre, {
		Name = "Fondo",
		Size = Vector3.new(1800, 6, 1800),
		CFrame = CFrame.new(0, -17, 0),
		Color = rgb(34, 37, 48),
		Material = MAT.Concrete,
	})

	local suelo = carpeta("Suelo", padre)
	disco(suelo, Piezas.solida, 0, 0, 0, Gradas.Piso, 2, SUELO, MAT.Concrete, { Name = "Piso" })

	-- Rings: a neon disc under a concrete one slightly smaller; each smaller ring sits higher
	-- so that its cover does not hide the bigger rings' lines.
	local anillos = {
		{ 462, 1.6, AMARILLO },
		{ 250, 1, GRIS_AZUL },
		{ 148, 1, GRIS_AZUL },
		{ 100, 0.8, GRIS_AZUL },
		{ 38, 1.4, AMARILLO },
	}
	for j, anillo in anillos do
		local arriba = 0.02 + j * 0.05
		disco(suelo, Piezas.adorno, 0, arriba, 0, anillo[1], 0.1, anillo[3], MAT.Neon)
		disco(suelo, Piezas.adorno, 0, arriba + 0.02, 0, anillo[1] - anillo[2], 0.1, SUELO, MAT.Concrete)
	end

	-- Markings lie above every cover.
	local marca = 0.4
	for i = 0, 23 do
		local a = grados(i * 15)
		local marco = radial(a, 160, marca - 0.05)
		Piezas.adorno(suelo, { Size = Vector3.new(1.2, 0.1, 18), CFrame = marco, Color = GRIS_AZUL, Material = MAT.Neon })
	end

	-- Scorch and scratch marks, the same on every machine.
	local azar = Random.new(5)
	for i = 1, 36 do
		local a = azar:NextNumber(0, 2 * PI)
		local d = azar:NextNumber(25, 440)
		local x, z = d * math.cos(a), d * math.sin(a)
		if i % 2 == 1 then
			local radio = azar:NextNumber(3, 8)
			disco(suelo, Piezas.adorno, x, marca - 0.01, z, radio, 0.08, rgb(40, 40, 46), MAT.SmoothPlastic)
		else
			local largo = azar:NextNumber(8, 24)
			Piezas.adorno(suelo, {
				Size = Vector3.new(0.6, 0.08, largo),
				CFrame = CFrame.new(x, marca - 0.04, z) * CFrame.Angles(0, azar:NextNumber(0, PI), 0),
				Color = rgb(128, 134, 150),
			})
		end
	end

	local placa = Piezas.adorno(suelo, {
		Name = "Placa",
		Size = Vector3.new(60, 0.2, 14),
		CFrame = CFrame.new(0, marca, 0),
		Transparency = 1,
	})
	Piezas.letrero(placa, Enum.NormalId.Top, "ZEVOZUV", { Color = AMARILLO })

	for _, equipo in Config.Equipos do
		local lado = equipo.lado
		-- Hazard stripes in front of the gate, then the two start lines.
		for k = -4, 4 do
			Piezas.adorno(suelo, {
				Size = Vector3.new(4, 0.1, 22),
				CFrame = CFrame.new(k * 6, marca - 0.05, lado * 448) * CFrame.Angles(0, PI / 4, 0),
				Color = if k % 2 == 0 then AMARILLO else rgb(90, 94, 104),
			})
		end
		for _, z in { 118, 127 } do
			Piezas.adorno(suelo, {
				Size = Vector3.new(90, 0.1, 1.2),
				CFrame = CFrame.new(0, marca - 0.05, lado * z),
				Color = equipo.luz,
				Material = MAT.Neon,
			})
		end
	end
end

local ANUNCIOS = {
	"ACEITE EL RESBALÓN",
	"PALOMITAS TURBO",
	"PILAS ETERNAS",
	"TORNILLOS DON CHUY",
	"REFRESCO VOLTIO",
	"GRÚAS LA POTENTE",
	"SOLDADURAS ESTRELLA",
	"CHICLES MAGNÉTICOS",
	"LLANTAS EL TRUENO",
	"SEGUROS ANTICHOQUE",
}

local function barrera(padre)
	local valla = carpeta("Barrera", padre)
	local r = Gradas.Piso
	local ancho = Gradas.ancho(r)
	for i = 0, Gradas.Lados - 1 do
		local marco = CFrame.Angles(0, (i + 0.5) * 2 * PI / Gradas.Lados, 0) * CFrame.new(0, 0, r)
		-- The sections beside each gate (team 1 at +Z, team 2 at -Z) leave room for it.
		local junto = i == 0 or i == 29 or i == 30 or i == 59
		Piezas.bloque(valla, marco, 0, 1.75, 0, Vector3.new(ancho, 3.5, 2), OSCURO, MAT.Metal)
		Piezas.bloque(valla, marco, 0, 3.7, -0.2, Vector3.new(ancho, 0.4, 2.2),
			if i % 2 == 0 then AMARILLO else METAL, if i % 2 == 0 then MAT.Neon else MAT.Metal)
		Piezas.bloque(valla, marco, ancho / 2, 9, 0, Vector3.new(0.8, 17, 0.8), METAL, MAT.Metal)
		if not junto then
			local vidrio = Piezas.bloque(valla, marco, 0, 10.4, 0, Vector3.new(ancho, 13, 0.4), rgb(200, 220, 255), MAT.Glass)
			vidrio.Transparency = 0.88
			vidrio.CastShadow = false
		end
	end

	local cual = 0
	for i = 1, 10 do
		local g = 18 + 36 * (i - 1)
		if math.abs(g - 90) >= 12 and math.abs(g - 270) >= 12 then
			cual += 1
			local claro = cual % 2 == 1
			local tablero = Piezas.bloque(valla, radial(grados(g), r - 1.6, 0), 0, 6, 0, Vector3.new(40, 6, 0.6),
				if claro then OSCURO else AMARILLO)
			Piezas.letrero(tablero, Enum.NormalId.Front, ANUNCIOS[i], { Color = if claro then AMARILLO else OSCURO })
		end
	end

	for _, equipo in Config.Equipos do
		local marco = radial(if equipo.lado > 0 then PI / 2 else -PI / 2, r + 0.5, 0)
		local puerta = Piezas.bloque(valla, marco, 0, 15, 0, Vector3.new(46, 30, 2), equipo.color, MAT.Metal)
		puerta.Name = "Porton"
		Piezas.bloque(valla, marco, 0, 30.5, 0, Vector3.new(50, 1, 3), equipo.luz, MAT.Neon)
		for _, x in { -24, 24 } do
			Piezas.bloque(valla, marco, x, 15.5, 0, Vector3.new(2, 31, 3), OSCURO, MAT.Metal)
		end
	end
end

local function pilaresYValla(padre)
	local pilares = carpeta("Pilares", padre)
	-- Entries are { x, z, radio }, by name or by position.
	for i, p in Config.Arena.Pilares do
		local modelo = Instance.new("Model")
		modelo.Name = "Pilar" .. i
		local alto = Config.Arena.AltoPilar
		local x, z, radio = p.x or p[1], p.z or p[2], p.radio or p[3]
		local pieza = disco(modelo, Piezas.solida, x, alto, z, radio, alto, METAL, MAT.Metal)
		modelo.PrimaryPart = pieza
		modelo.Parent = pilares
	end

	local valla = carpeta("Valla", padre)
	local r = Config.Arena.Radio + 3
	local tramos = 36
	local ancho = 2 * r * math.tan(PI / tramos) + 0.2
	for i = 0, tramos - 1 do
		local modelo = Instance.new("Model")
		modelo.Name = "Valla" .. (i + 1)
		local marco = radial((i + 0.5) * 2 * PI / tramos, r, 0)
		local base = Piezas.bloque(modelo, marco, 0, 2.6, 0, Vector3.new(ancho, 5.2, 1.5), METAL, MAT.DiamondPlate)
		Piezas.bloque(modelo, marco, 0, 5.6, 0, Vector3.new(ancho, 0.8, 1.7),
			if i % 2 == 0 then AMARILLO else rgb(255, 60, 50), MAT.Neon)
		modelo.PrimaryPart = base
		modelo.Parent = valla
	end
end

local function gradas(padre)
	local carpetaGradas = carpeta("Gradas", padre)
	local ultima = Gradas.Filas - 1
	for fila = 0, ultima do
		local r = 484 + Gradas.Fondo * fila
		local ancho = Gradas.ancho(r)
		for i = 0, Gradas.Lados - 1 do
			local marco, alto = Gradas.tramo(i, fila)
			local pasillo = Gradas.pasillo(i)
			Piezas.bloque(carpetaGradas, marco, 0, alto / 2, 0, Vector3.new(ancho, alto, Gradas.Fondo),
				if pasillo then rgb(46, 50, 62) else rgb(92, 98, 114), MAT.Concrete)
			if not pasillo then
				Piezas.bloque(carpetaGradas, marco, 0, alto + 0.8, 2.5, Vector3.new(ancho - 1, 1.6, 3.5),
					if fila % 2 == 0 then rgb(64, 72, 96) else rgb(78, 86, 110))
			end
		end
	end
	-- The outer wall behind the last row, its neon top in the two teams' lights by turns.
	local rMuro = 484 + Gradas.Fondo * ultima + Gradas.Fondo / 2 + 1
	local _, altoUltima = Gradas.tramo(0, ultima)
	local ancho = Gradas.ancho(rMuro)
	for i = 0, Gradas.Lados - 1 do
		local marco = CFrame.Angles(0, (i + 0.5) * 2 * PI / Gradas.Lados, 0) * CFrame.new(0, 0, rMuro)
		local alto = altoUltima + 10
		Piezas.bloque(carpetaGradas, marco, 0, alto / 2, 0, Vector3.new(ancho, alto, 2), OSCURO, MAT.Concrete)
		Piezas.bloque(carpetaGradas, marco, 0, alto + 0.5, 0, Vector3.new(ancho, 1, 2.4),
			Config.Equipos[i % 2 + 1].luz, MAT.Neon)
	end
end

local function torresYPantallas(padre)
	local torres = carpeta("Torres", padre)
	for _, g in { 62, 118, 152, 242, 298, 332 } do
		local base = radial(grados(g), 586, 0)
		Piezas.bloque(torres, base, 0, 73, 0, Vector3.new(5, 146, 5), METAL, MAT.Metal)
		local panel = base * CFrame.new(0, 146, -2) * CFrame.Angles(-0.5, 0, 0)
		Piezas.bloque(torres, panel, 0, 0, 0, Vector3.new(20, 12, 1.5), OSCURO, MAT.Metal)
		Piezas.bloque(torres, panel, 0, 0, -0.8, Vector3.new(18, 10, 0.3), rgb(255, 250, 230), MAT.Neon)
	end

	local pantallas = carpeta("Pantallas", padre)
	for k, g in { 90, 270, -35, 145 } do
		local marco = radial(grados(g), 574, 106) * CFrame.Angles(-grados(8), 0, 0)
		Piezas.bloque(torres, marco, 0, 0, 1.2, Vector3.new(124, 52, 2), OSCURO, MAT.Metal)
		local cara = Piezas.adorno(nil, {
			Name = "Pantalla" .. k,
			Size = Vector3.new(120, 48, 0.6),
			CFrame = marco,
			Color = rgb(14, 16, 22),
		})
		Piezas.letrero(cara, Enum.NormalId.Front, "ZEVOZUV", { Color = AMARILLO, Pixeles = 4 })
		cara.Parent = pantallas
		local pie = radial(grados(g), 578, 0)
		for _, x in { -40, 40 } do
			Piezas.bloque(torres, pie, x, 41, 0, Vector3.new(4, 82, 4), METAL, MAT.Metal)
		end
	end
end

local function cabinaYBocinas(padre)
	local cabina = carpeta("Caseta", padre)
	local base = radial(grados(104), 576, 66)
	Piezas.bloque(cabina, base, 0, 0, 0, Vector3.new(30, 2, 16), OSCURO, MAT.Metal)
	Piezas.bloque(cabina, base, 0, 13, 0, Vector3.new(32, 1.5, 18), METAL, MAT.Metal)
	Piezas.bloque(cabina, base, 0, 6.5, 7.5, Vector3.new(30, 11, 1), OSCURO, MAT.Metal)
	for _, x in { -14.5, 14.5 } do
		Piezas.bloque(cabina, base, x, 6.5, 0, Vector3.new(1, 11, 16), OSCURO, MAT.Metal)
	end
	local vidrio = Piezas.bloque(cabina, base, 0, 7, -7.6, Vector3.new(28, 8, 0.3), rgb(180, 210, 255), MAT.Glass)
	vidrio.Transparency = 0.7
	local letrero = Piezas.bloque(cabina, base, 0, 16, -8, Vector3.new(22, 4, 0.5), rgb(20, 20, 28))
	Piezas.letrero(letrero, Enum.NormalId.Front, "🎙️ CABINA", { Color = AMARILLO })
	Piezas.bloque(cabina, base, 0, 14, -8.4, Vector3.new(22.4, 0.4, 0.6), AMARILLO, MAT.Neon)
	Piezas.adorno(padre, {
		Name = "Cabina",
		Size = Vector3.new(2, 2, 2),
		CFrame = base * CFrame.new(0, 2, 0),
		Transparency = 1,
	})

	local bocinas = carpeta("Bocinas", padre)
	for _, g in { 45, 135, 225, 315 } do
		local pie = radial(grados(g), 592, 0)
		Piezas.bloque(bocinas, pie, 0, 45, 0, Vector3.new(4, 90, 4), METAL, MAT.Metal)
		for j = 0, 2 do
			local caja = pie * CFrame.new(0, 70 + j * 8, -2) * CFrame.Angles(-0.25, 0, 0)
			Piezas.bloque(bocinas, caja, 0, 0, 0, Vector3.new(9, 7, 6), OSCURO, MAT.Metal)
			-- Turned so the cylinder's axis points ahead; -3.05 lands on the front face.
			Piezas.cilindro(bocinas, caja * CFrame.Angles(PI / 2, 0, 0), 0, -3.05, 0, 5, 0.2, METAL, MAT.Metal)
		end
	end
end

local function plataformaDuelo(padre)
	local duelo = carpeta("Duelo", padre)
	local centro = Config.Duelo.Centro
	local cx, cy, cz = centro.X, centro.Y, centro.Z
	local base = CFrame.new(cx, cy, cz)

	disco(duelo, Piezas.solida, cx, cy, cz, 30, 2, rgb(120, 126, 138), MAT.DiamondPlate,
		{ Name = "Piso", CustomPhysicalProperties = AGARRE })
	disco(duelo, Piezas.adorno, cx, cy - 0.4, cz, 30.6, 1.6, AMARILLO, MAT.Neon)
	disco(duelo, Piezas.adorno, cx, cy - 2, cz, 24, 5, OSCURO, MAT.Metal)

	-- Climbing blocks: { x, z, size }.
	local bloques = {
		{ 0, 0, Vector3.new(12, 10, 12) },
		{ 14, 8, Vector3.new(9, 5, 9) },
		{ -14, -8, Vector3.new(9, 5, 9) },
		{ 7, -12, Vector3.new(4, 4, 10) },
		{ -7, 12, Vector3.new(4, 4, 10) },
	}
	for _, b in bloques do
		local tam = b[3]
		Piezas.solida(duelo, {
			Name = "Bloque",
			Size = tam,
			CFrame = base * CFrame.new(b[1], tam.Y / 2, b[2]),
			Color = rgb(96, 102, 116),
			Material = MAT.DiamondPlate,
			CustomPhysicalProperties = AGARRE,
		})
		Piezas.bloque(duelo, base, b[1], tam.Y + 0.1, b[2], Vector3.new(tam.X - 0.6, 0.2, tam.Z - 0.6), AMARILLO, MAT.Neon)
	end

	for _, equipo in Config.Equipos do
		disco(duelo, Piezas.adorno, cx, cy + 0.1, cz + equipo.lado * 23, 3, 0.1, equipo.luz, MAT.Neon)
	end

	-- Invisible wall; the walking limit keeps people inside, this keeps everything else.
	local paneles = 24
	local ancho = 2 * 29 * math.tan(PI / paneles) + 0.2
	for i = 0, paneles - 1 do
		Piezas.solida(duelo, {
			Name = "Muro",
			Size = Vector3.new(ancho, 44, 1),
			CFrame = base * CFrame.Angles(0, (i + 0.5) * 2 * PI / paneles, 0) * CFrame.new(0, 22, 29),
			Transparency = 1,
			CastShadow = false,
		})
	end

	-- The force field is only seen: a colliding ball would read as a wall to the walking test.
	Piezas.adorno(padre, {
		Name = "CampoDuelo",
		Shape = Enum.PartType.Ball,
		Size = Vector3.one * (2 * Config.Duelo.Radio + 6),
		CFrame = base,
		Color = rgb(120, 200, 255),
		Material = MAT.ForceField,
		Transparency = 0.6,
	})
end

-- Lighting and the folder "Arena" (once: a second call returns the same folder).
function Escenario.construir(padre)
	if arena and arena.Parent == padre then
		return arena
	end
	iluminar()
	local nueva = Instance.new("Folder")
	nueva.Name = "Arena"
	piso(nueva)
	barrera(nueva)
	pilaresYValla(nueva)
	gradas(nueva)
	torresYPantallas(nueva)
	cabinaYBocinas(nueva)
	plataformaDuelo(nueva)
	nueva.Parent = padre
	arena = nueva
	return nueva
end

-- Maze visuals ---------------------------------------------------------------------------

local PLACA = rgb(112, 118, 130)
local TAPA = rgb(36, 38, 46)
local PUERTA = rgb(62, 64, 72)
local RAYAS = { AMARILLO, rgb(255, 90, 60) }

local function alto(c)
	return Vector3.new(c.x, Laberinto.Alto / 2, c.z)
end

local function muroEntre(padre, a, b, largoExtra)
	local d = b - a
	if vector.magnitude(d) < 1e-3 then
		return
	end
	local u = d / vector.magnitude(d)
	a -= u * largoExtra / 2
	b += u * largoExtra / 2
	tramo(padre, Piezas.solida, a, b, 12.8, Laberinto.Alto, { Color = PLACA, Material = MAT.DiamondPlate })
	local tapa = Vector3.new(0, Laberinto.Alto / 2 + 0.4, 0)
	tramo(padre, Piezas.adorno, a + tapa, b + tapa, 13.4, 0.8, { Color = TAPA, Material = MAT.Metal })
end

local function puertaEntre(padre, a, b, nivel)
	local d = b - a
	local largo = vector.magnitude(d)
	if largo < 1e-3 then
		return
	end
	local registro = { partes = {}, bases = {}, nivel = nivel, bajo = 0 }
	local hoja = tramo(padre, Piezas.solida, a, b, 12, Laberinto.Alto, { Name = "Puerta", Color = PUERTA, Material = MAT.Metal })
	table.insert(registro.partes, hoja)
	for k = 1, 5 do
		local y = Vector3.new(0, -Laberinto.Alto / 2 + k * Laberinto.Alto / 6, 0)
		local raya = tramo(padre, Piezas.adorno, a + y, b + y, 12.3, 0.9, { Color = RAYAS[nivel], Material = MAT.Neon })
		table.insert(registro.partes, raya)
	end
	for i, parte in registro.partes do
		registro.bases[i] = parte.CFrame
	end
	table.insert(puertas, registro)
end

-- The end of a line at p, a circle's radius beyond it, away from its neighbour q.
local function extremo(p, q)
	local u = p - q
	local d = vector.magnitude(u)
	if d < 1e-6 then
		return p
	end
	return p + u / d * Laberinto.Bloque
end

-- One wall line: runs of circles of the same door level, each run reaching halfway to the
-- next circle (or a circle's radius past the line's ends).
local function dibujarMuro(padre, muro)
	local c = muro.circulos
	local m = #c
	if m < 2 then
		return
	end
	local i = 1
	while i <= m do
		local j = i
		while j < m and c[j + 1].nivel == c[i].nivel do
			j += 1
		end
		local inicio, fin
		if i == 1 then
			inicio = extremo(alto(c[1]), alto(c[2]))
		else
			inicio = (alto(c[i - 1]) + alto(c[i])) / 2
		end
		if j == m then
			fin = extremo(alto(c[m]), alto(c[m - 1]))
		else
			fin = (alto(c[j]) + alto(c[j + 1])) / 2
		end
		if c[i].nivel then
			puertaEntre(padre, inicio, fin, c[i].nivel)
		elseif muro.curvo then
			local puntos = { inicio }
			for k = i, j do
				table.insert(puntos, alto(c[k]))
			end
			table.insert(puntos, fin)
			for k = 1, #puntos - 1 do
				muroEntre(padre, puntos[k], puntos[k + 1], 0.6)
			end
		else
			muroEntre(padre, inicio, fin, 0)
		end
		i = j + 1
	end
end

local function dibujarLaberinto(padre, azar)
	for _, muro in Laberinto.muros do
		dibujarMuro(padre, muro)
	end

	local rocas = Instance.new("Folder")
	rocas.Name = "Cresta"
	for _, c in Laberinto.bloques do
		if c.tipo == "roca" then
			local d = azar:NextNumber(22, 30)
			local gris = azar:NextInteger(70, 100)
			Piezas.bola(rocas, CFrame.identity, c.x, d * 0.3, c.z, d, rgb(gris, gris - 4, gris + 8), MAT.Slate)
			if azar:NextNumber() < 0.18 then
				local cristal = CFrame.new(c.x, d * 0.6, c.z) * CFrame.Angles(azar:NextNumber(-0.4, 0.4), azar:NextNumber(0, PI), 0.3)
				Piezas.bloque(rocas, cristal, 0, 2, 0, Vector3.new(2.4, 7, 2.4), VIOLETA, MAT.Neon)
			end
		end
	end
	rocas.Parent = padre

	for _, t in Laberinto.tuneles do
		local marco = CFrame.new(t.x, 0, t.z) * CFrame.Angles(0, t.giro, 0)
		for _, x in { -1, 1 } do
			Piezas.cilindro(padre, marco, x * (Laberinto.Ancho / 2 + 5), 15, 0, 12, 30, rgb(86, 82, 92), MAT.Slate)
		end
		Piezas.bloque(padre, marco, 0, 31.5, 0, Vector3.new(Laberinto.Ancho + 22, 5, 26), rgb(76, 72, 84), MAT.Slate)
		for _, z in { -8, 8 } do
			Piezas.bloque(padre, marco, 0, 28.7, z, Vector3.new(Laberinto.Ancho, 0.6, 1), rgb(255, 236, 190), MAT.Neon)
		end
	end

	for _, h in Laberinto.cerros do
		Piezas.bola(padre, CFrame.identity, h.x, h.alto - h.esfera, h.z, 2 * h.esfera, rgb(76, 140, 64), MAT.Grass)
		for _ = 1, 3 do
			local a = azar:NextNumber(0, 2 * PI)
			local d = azar:NextNumber(0, 0.6) * h.radio
			local x, z = h.x + d * math.cos(a), h.z + d * math.sin(a)
			local tam = azar:NextNumber(6, 10)
			Piezas.bola(padre, CFrame.identity, x, Laberinto.altura(x, z) + tam * 0.25, z, tam, rgb(110, 106, 100), MAT.Slate)
		end
	end

	for i, p in Laberinto.pozas do
		disco(padre, Piezas.adorno, p.x, 0.25, p.z, p.radio + 1.2, 0.3, AGUA, MAT.Neon)
		disco(padre, Piezas.adorno, p.x, 0.3, p.z, p.radio, 0.3, AGUA, MAT.Glass, { Transparency = 0.3 })
		local c = Laberinto.cascadas[i]
		local cascada = Piezas.bloque(padre, CFrame.new(c.x, 0, c.z) * CFrame.Angles(0, c.giro, 0), 0, 16, 0,
			Vector3.new(24, 32, 2), AGUA, MAT.Glass)
		cascada.Transparency = 0.35
	end

	for _, g in Laberinto.geiseres do
		disco(padre, Piezas.adorno, g.x, 0.8, g.z, 6, 0.8, METAL, MAT.Metal)
		local columna = disco(padre, Piezas.adorno, g.x, 0.2, g.z, 3, 0.2, AGUA, MAT.Glass, { Name = "Chorro", Transparency = 0.25 })
		table.insert(chorros, { parte = columna, geiser = g, alto = 0.2 })
	end

	local f = Laberinto.Fuente
	disco(padre, Piezas.adorno, 0, 3, 0, f, 3, rgb(120, 124, 136), MAT.Concrete)
	disco(padre, Piezas.adorno, 0, 3.1, 0, f - 1.5, 0.2, AGUA, MAT.Glass, { Transparency = 0.3 })
	disco(padre, Piezas.adorno, 0, 3.05, 0, f + 0.3, 0.3, AGUA, MAT.Neon)
	disco(padre, Piezas.adorno, 0, 14, 0, 1.5, 11, AGUA, MAT.Glass, { Transparency = 0.3 })
end

-- The maze's visible parts for a format, in a folder with no parent yet, with the doors and
-- geysers they move.
local function construir(formato)
	if Laberinto.formato ~= formato then
		Laberinto.armar(formato)
	end
	local f = Instance.new("Folder")
	f.Name = "Laberinto"
	local antes = { puertas, chorros }
	puertas, chorros = {}, {}
	dibujarLaberinto(f, Random.new(formato * 17))
	local hecho = { formato = formato, carpeta = f, puertas = puertas, chorros = chorros }
	puertas, chorros = antes[1], antes[2]
	return hecho
end

-- A maze built ahead (the last moments of the wait) so that the frame the stage starts in
-- does not pay for it; nil when none.
local preparado = nil

function Escenario.preparar(formato)
	if preparado ~= nil and preparado.formato == formato then
		return
	end
	if preparado ~= nil then
		preparado.carpeta:Destroy()
	end
	preparado = construir(formato)
end

-- An old maze coming down a batch per step, so that the stage change does not pay for all
-- of it in one frame; nil when none.
local derribo = nil
local DERRIBO_POR_PASO = 120 -- parts and models destroyed per step

local function derribar(cuantos)
	if derribo == nil then
		return
	end
	local hijos = derribo.hijos
	local hasta = math.min(#hijos, derribo.i + cuantos - 1)
	for i = derribo.i, hasta do
		hijos[i]:Destroy()
	end
	derribo.i = hasta + 1
	if derribo.i > #hijos then
		derribo.carpeta:Destroy()
		derribo = nil
	end
end

-- Builds the maze's visible parts for a format in the workspace folder "Laberinto", or
-- takes them away when `formato` is nil (a batch now, the rest on the next steps).
function Escenario.laberinto(formato)
	derribar(math.huge)
	if carpetaLaberinto then
		carpetaLaberinto.Name = "Derribo"
		derribo = { carpeta = carpetaLaberinto, hijos = carpetaLaberinto:GetChildren(), i = 1 }
		carpetaLaberinto = nil
		-- Another maze now: the old one goes at once.
		derribar(if formato then math.huge else DERRIBO_POR_PASO)
	end
	puertas, chorros = {}, {}
	if not formato then
		return nil
	end
	local hecho = if preparado ~= nil and preparado.formato == formato then preparado else construir(formato)
	if preparado ~= nil and preparado ~= hecho then
		preparado.carpeta:Destroy()
	end
	preparado = nil
	if Laberinto.formato ~= formato then
		Laberinto.armar(formato)
	end
	puertas, chorros = hecho.puertas, hecho.chorros
	hecho.carpeta.Parent = workspace
	carpetaLaberinto = hecho.carpeta
	return hecho.carpeta
end

-- Each server step of the early stages: open doors sink, geysers spout. `t` is the clock the
-- geysers keep (the same one Laberinto.enGeiser is asked with).
function Escenario.puertas(nivel, dt, t)
	derribar(DERRIBO_POR_PASO)
	local hondo = Laberinto.Alto + 1
	local paso = 14 * math.max(dt, 0)
	for _, p in puertas do
		if p.nivel <= nivel and p.bajo < hondo then
			p.bajo = math.min(hondo, p.bajo + paso)
			local baja = Vector3.new(0, -p.bajo, 0)
			for i, parte in p.partes do
				parte.CFrame = p.bases[i] + baja
			end
		end
	end
	local sube = Laberinto.Geiser.sube * 2
	for _, c in chorros do
		local altura = if Laberinto.chorro(c.geiser, t) then sube else 0.2
		if altura ~= c.alto then
			c.alto = altura
			c.parte.Size = Vector3.new(altura, 6, 6)
			c.parte.CFrame = CFrame.new(c.geiser.x, altura / 2, c.geiser.z) * CFrame.Angles(0, 0, PI / 2)
		end
	end
end

return Escenario
