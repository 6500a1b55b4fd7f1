-- The match interface: clock and phase, team bars, crew cards, the choosers, the action
-- buttons with their help line, notices, announcements, the announcer's subtitle, the lava
-- warning, the ship's sight and the jamming overlay. It decides nothing: main.client hands it
-- a record ten times a second (`mostrar`) and every button calls back into main.client.
-- Sizes are pixels of a 1280 x 720 design, scaled as a whole by the UIScale.
local Players = game:GetService("Players")
local RS = game:GetService("ReplicatedStorage")
local Compartido = RS:WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))
local Zevozuv = require(Compartido:WaitForChild("Zevozuv"))
local Armas = require(Compartido:WaitForChild("Armas"))

local Pantalla = {}

local rgb = Color3.fromRGB
local FONDO = rgb(28, 32, 40)
local TENUE = rgb(52, 58, 70)
local ACERO = rgb(128, 138, 156)
local BLANCO = rgb(255, 255, 255)
local VERDE = rgb(46, 150, 92)
local ORO = rgb(214, 158, 30)
local GRIS = rgb(150, 158, 176)
local ROJO_AVISO = rgb(92, 44, 34)
local TIBIO = rgb(255, 226, 150)
local ROJO_LAVA = rgb(160, 30, 22)

local AVISO_DURA = 2.5
local ANUNCIO_MAXIMO = 2.6
local SUBTITULO_DURA = 6
local RAYAS = 14

-- Action buttons in display order. `tipo`: "rol" (only for the holder of `rol` in the robot),
-- "unidad" (vehicle), "duelo", "cabeza" or nil; `texto` when the text is fixed.
Pantalla.Acciones = {
	{ id = "laser", tipo = "duelo", texto = "🔫 Láser" },
	{ id = "empujar", tipo = "duelo", texto = "🤜 Empujar" },
	{ id = "ojos", tipo = "cabeza", texto = "👁️ Rayo de los ojos" },
	{ id = "drones", tipo = "cabeza", texto = "🐝 Mini drones" },
	{ id = "repararChatarra", tipo = "cabeza", texto = "🔩 Reparar con chatarra" },
	{ id = "armaLider", tipo = "cabeza" },
	{ id = "quitarVirus", tipo = "cabeza", texto = "🐛 Quitar virus" },
	{ id = "volverSilla", tipo = "cabeza", texto = "💺 Volver a la silla" },
	{ id = "ataque", tipo = "unidad" },
	{ id = "impulso", tipo = "unidad" },
	{ id = "especial", tipo = "unidad" },
	{ id = "salto", tipo = "unidad" },
	{ id = "guardia", tipo = "unidad" },
	{ id = "apoyo", tipo = "unidad", texto = "👑 Refuerzo" },
	{ id = "elegir", tipo = "unidad", texto = "🎯 Blanco" },
	{ id = "otraNave", tipo = "unidad", texto = "🔁 Otro vehículo" },
	{ id = "otraClase" },
	{ id = "golpeI", tipo = "rol", rol = "Combate" },
	{ id = "golpeD", tipo = "rol", rol = "Combate" },
	{ id = "tecnica", tipo = "rol", rol = "Combate" },
	{ id = "misiles", tipo = "rol", rol = "Misiles", texto = "🚀 Salva" },
	{ id = "escudo", tipo = "rol", rol = "Escudos", texto = "🛡️ Escudo" },
	{ id = "energia", tipo = "rol", rol = "Ingenieria", texto = "⚡ Energía" },
	{ id = "escaneo", tipo = "rol", rol = "Sensores", texto = "📡 Escaneo" },
	{ id = "reparar", tipo = "rol", rol = "Reparacion", texto = "🔧 Reparar" },
	{ id = "orden", tipo = "rol", rol = "Capitan", texto = "⭐ Orden" },
	{ id = "armaRobot" },
	{ id = "agarrar", texto = "🖐️ Agarrar" },
	{ id = "desacoplar", tipo = "rol", rol = "Capitan", texto = "🧩 DESACOPLAR" },
	{ id = "subir" },
	{ id = "libres", texto = "Tomar roles libres" },
	{ id = "vista", texto = "🎥 Vista" },
	{ id = "levantarse", texto = "Levantarse" },
}

local EFECTOS = {
	espinas = "🦔 Picos",
	ardiendo = "🔥 Ardiendo",
	clavado = "🔱 Clavado",
	apagado = "🧲 Sin escudo ni misiles",
	espada = "⚔️ Plasma",
	propulsores = "🥾 Propulsores",
	coraza = "🪨 Coraza",
	sobrecarga = "⚡ Sobrecarga",
	espejo = "🪞 Espejo",
	premio = "🏆 Premio del duelo",
	fijado = "🎯 Puntería",
	marcado = "❗ Marcado",
	aturdido = "💫 Aturdido",
}

-- Callbacks, set by main.client.
Pantalla.alUsar = nil
Pantalla.alVotar = nil
Pantalla.alElegirArma = nil
Pantalla.alElegirZelan = nil
Pantalla.alMantener = nil
Pantalla.alTocarRol = nil

Pantalla.botones = {} -- action id -> its button
Pantalla.botin = nil -- the loot in reach, as main.client found it

local function llamar(f, ...)
	if type(f) == "function" then
		f(...)
	end
end

local function ahora()
	return workspace:GetServerTimeNow()
end

local function temprana(f)
	return f == "tanques" or f == "zords"
end

---------------------------------------------------------------------------------------------
-- Building blocks

local function nuevo(clase, padre, props)
	local o = Instance.new(clase)
	for k, v in props do
		o[k] = v
	end
	o.Parent = padre
	return o
end

-- The metal plate: dark panel, rounded corners and, when `marcado`, the steel border and the
-- white-to-grey gradient.
local function placa(clase, padre, nombre, tam, pos, marcado, props)
	local o = nuevo(clase, padre, {
		Name = nombre,
		Size = tam,
		Position = pos or UDim2.new(),
		BackgroundColor3 = FONDO,
		BorderSizePixel = 0,
	})
	if clase ~= "Frame" then
		o.Font = Enum.Font.GothamBold
		o.TextColor3 = BLANCO
		o.TextSize = 16
		o.TextWrapped = true
		o.Text = ""
	end
	if clase == "TextButton" then
		o.AutoButtonColor = false
	end
	for k, v in props or {} do
		o[k] = v
	end
	nuevo("UICorner", o, { CornerRadius = UDim.new(0, 4) })
	if marcado then
		nuevo("UIStroke", o, {
			Thickness = 1.5,
			Color = ACERO,
			Transparency = 0.25,
			ApplyStrokeMode = Enum.ApplyStrokeMode.Border,
		})
		nuevo("UIGradient", o, {
			Color = ColorSequence.new(BLANCO, rgb(170, 176, 190)),
			Rotation = 90,
		})
	end
	return o
end

local function vacio(padre, nombre, tam, pos, ancla)
	return nuevo("Frame", padre, {
		Name = nombre,
		Size = tam,
		Position = pos,
		AnchorPoint = ancla or Vector2.new(0, 0),
		BackgroundTransparency = 1,
		BorderSizePixel = 0,
	})
end

-- Property writes only when the value changes: most of the interface stays the same.
local function poner(o, k, v)
	if o[k] ~= v then
		o[k] = v
	end
end

local function ver(o, si)
	poner(o, "Visible", si == true)
end

local function tamano(o, w, h)
	local t = o.Size
	if t[1] ~= 0 or t[2] ~= w or t[3] ~= 0 or t[4] ~= h then
		o.Size = UDim2.fromOffset(w, h)
	end
end

local function reloj(segundos)
	if segundos <= 0 then
		return "listo"
	end
	return string.format("%.1f s", segundos)
end

---------------------------------------------------------------------------------------------
-- The interface objects, made once

local E = nil -- every element, by name
local mira = nil -- the sight's ScreenGui
local avisoN, anuncioN, subtituloN = 0, 0, 0
local ultimaRaya = -1
local azar = Random.new(7)

local function construir()
	if E ~= nil then
		return E
	end
	local pg = Players.LocalPlayer:WaitForChild("PlayerGui")
	E = {}
	local gui = nuevo("ScreenGui", pg, {
		Name = "Zevozuv",
		ResetOnSpawn = false,
		IgnoreGuiInset = false,
		ZIndexBehavior = Enum.ZIndexBehavior.Sibling,
	})
	E.gui = gui
	E.escala = nuevo("UIScale", gui, { Scale = 1 })
	local function escalar()
		local t = gui.AbsoluteSize
		local x, y = t and t.X or 1280, t and t.Y or 720
		E.escala.Scale = math.clamp(math.min(x / 1280, y / 720), 0.55, 1.6)
	end
	gui:GetPropertyChangedSignal("AbsoluteSize"):Connect(escalar)
	escalar()

	-- Jamming first, so that the whole interface stays readable over it.
	E.interferencia = vacio(gui, "Interferencia", UDim2.fromScale(1, 1), UDim2.new())
	E.interferencia.ZIndex = 0
	E.interferencia.Visible = false
	E.rayas = {}
	for i = 1, RAYAS do
		E.rayas[i] = nuevo("Frame", E.interferencia, {
			Name = "Raya" .. i,
			BorderSizePixel = 0,
			BackgroundColor3 = GRIS,
			Size = UDim2.fromScale(1, 0.05),
			Position = UDim2.fromScale(0, (i - 1) / RAYAS),
		})
	end
	E.interferido = nuevo("TextLabel", E.interferencia, {
		Name = "Texto",
		BackgroundTransparency = 1,
		Size = UDim2.fromOffset(640, 40),
		Position = UDim2.new(0.5, 0, 0.38, 0),
		AnchorPoint = Vector2.new(0.5, 0.5),
		Font = Enum.Font.GothamBold,
		TextSize = 24,
		TextColor3 = rgb(255, 70, 60),
		TextStrokeTransparency = 0.3,
		Text = "SEÑAL INTERFERIDA · Sensores puede limpiarla",
	})

	-- Top: the title between the two team bars.
	E.titulo = placa("TextLabel", gui, "Titulo", UDim2.fromOffset(400, 34), UDim2.new(0.5, 0, 0, 6), true,
		{ AnchorPoint = Vector2.new(0.5, 0), TextSize = 18 })
	E.barras = {}
	for i = 1, 2 do
		local izquierda = i == 1
		local marco = placa("Frame", gui, "Equipo" .. i, UDim2.fromOffset(270, 34),
			UDim2.new(0.5, izquierda and -206 or 206, 0, 6), true,
			{ AnchorPoint = Vector2.new(izquierda and 1 or 0, 0) })
		-- Fills from the centre outward.
		local relleno = nuevo("Frame", marco, {
			Name = "Relleno",
			BorderSizePixel = 0,
			BackgroundColor3 = Config.Equipos[i].color,
			Size = UDim2.fromScale(0, 1),
			Position = UDim2.fromScale(izquierda and 1 or 0, 0),
			AnchorPoint = Vector2.new(izquierda and 1 or 0, 0),
		})
		nuevo("UICorner", relleno, { CornerRadius = UDim.new(0, 4) })
		local texto = nuevo("TextLabel", marco, {
			Name = "Texto",
			BackgroundTransparency = 1,
			Size = UDim2.fromScale(1, 1),
			Font = Enum.Font.GothamBold,
			TextSize = 15,
			TextColor3 = BLANCO,
			TextStrokeTransparency = 0.5,
			Text = "",
		})
		E.barras[i] = { marco = marco, relleno = relleno, texto = texto }
	end

	-- Crew cards.
	E.tarjetas = vacio(gui, "Tarjetas", UDim2.fromOffset(1280, 58), UDim2.new(0.5, 0, 0, 46), Vector2.new(0.5, 0))
	nuevo("UIListLayout", E.tarjetas, { Padding = UDim.new(0, 4), FillDirection = Enum.FillDirection.Horizontal })
	E.tarjeta = {}
	for n, rol in Config.Roles do
		local b = placa("TextButton", E.tarjetas, "Rol_" .. rol.id, UDim2.fromOffset(116, 58), nil, true,
			{ TextSize = 13, LayoutOrder = n })
		local carga = nuevo("Frame", b, {
			Name = "Carga",
			BorderSizePixel = 0,
			BackgroundColor3 = rol.tono,
			Size = UDim2.new(0, 0, 0, 4),
			Position = UDim2.new(0, 0, 1, -4),
			Visible = false,
		})
		b.Activated:Connect(function()
			llamar(Pantalla.alTocarRol, rol.id)
		end)
		E.tarjeta[rol.id] = { boton = b, carga = carga }
	end

	-- The vote for the format and the bots' level.
	E.votos = vacio(gui, "Votos", UDim2.fromOffset(912, 52), UDim2.new(0.5, 0, 0, 112), Vector2.new(0.5, 0))
	nuevo("UIListLayout", E.votos, { Padding = UDim.new(0, 6) })
	E.voto = {}
	for i, n in Config.Tamanos do
		local b = placa("TextButton", E.votos, "Voto" .. n, UDim2.fromOffset(210, 46), nil, true,
			{ TextSize = 14, LayoutOrder = i })
		b.Activated:Connect(function()
			llamar(Pantalla.alVotar, n)
		end)
		E.voto[n] = b
	end
	E.bots = placa("TextButton", E.votos, "Bots", UDim2.fromOffset(210, 46), nil, true,
		{ TextSize = 14, LayoutOrder = 10 })
	E.bots.Activated:Connect(function()
		llamar(Pantalla.alUsar, "bots")
	end)

	-- The weapon shop.
	E.armeria = placa("Frame", gui, "Armeria", UDim2.fromOffset(912, 92), UDim2.new(0.5, 0, 0, 164), true,
		{ AnchorPoint = Vector2.new(0.5, 0), BackgroundTransparency = 0.15 })
	local filaArmas = vacio(E.armeria, "Fila", UDim2.new(1, 0, 0, 58), UDim2.fromOffset(0, 5))
	nuevo("UIListLayout", filaArmas, { Padding = UDim.new(0, 4) })
	E.arma = {}
	for i, a in Armas.Lista do
		local b = placa("TextButton", filaArmas, "Arma_" .. a.id, UDim2.fromOffset(108, 56), nil, true,
			{ TextSize = 13, LayoutOrder = i })
		b.Activated:Connect(function()
			llamar(Pantalla.alElegirArma, a.id)
		end)
		E.arma[a.id] = b
	end
	E.armaTexto = nuevo("TextLabel", E.armeria, {
		Name = "Texto",
		BackgroundTransparency = 1,
		Size = UDim2.new(1, -16, 0, 24),
		Position = UDim2.fromOffset(8, 64),
		Font = Enum.Font.GothamBold,
		TextSize = 13,
		TextColor3 = BLANCO,
		TextWrapped = true,
		Text = "",
	})

	-- The robot hangar.
	E.hangar = placa("Frame", gui, "Hangar", UDim2.fromOffset(912, 92), UDim2.new(0.5, 0, 0, 262), true,
		{ AnchorPoint = Vector2.new(0.5, 0), BackgroundTransparency = 0.15 })
	local filaRobots = vacio(E.hangar, "Fila", UDim2.new(1, 0, 0, 58), UDim2.fromOffset(0, 5))
	nuevo("UIListLayout", filaRobots, { Padding = UDim.new(0, 4) })
	E.robot = {}
	for i, t in Zevozuv.Lista do
		local b = placa("TextButton", filaRobots, "Robot_" .. t.id, UDim2.fromOffset(144, 56), nil, true,
			{ TextSize = 13, LayoutOrder = i })
		b.Activated:Connect(function()
			llamar(Pantalla.alElegirZelan, t.id)
		end)
		E.robot[t.id] = b
	end
	E.robotTexto = nuevo("TextLabel", E.hangar, {
		Name = "Texto",
		BackgroundTransparency = 1,
		Size = UDim2.new(1, -16, 0, 24),
		Position = UDim2.fromOffset(8, 64),
		Font = Enum.Font.GothamBold,
		TextSize = 13,
		TextColor3 = BLANCO,
		TextWrapped = true,
		Text = "",
	})

	-- The workshop: parts and running effects of one's robot.
	E.taller = placa("TextLabel", gui, "Taller", UDim2.fromOffset(236, 158), UDim2.fromOffset(10, 112), true, {
		RichText = true,
		TextSize = 14,
		TextXAlignment = Enum.TextXAlignment.Left,
		TextYAlignment = Enum.TextYAlignment.Top,
		BackgroundTransparency = 0.15,
	})
	nuevo("UIPadding", E.taller, { PaddingLeft = UDim.new(0, 8), PaddingTop = UDim.new(0, 6) })

	E.sonido = placa("TextButton", gui, "Sonido", UDim2.fromOffset(150, 32), UDim2.fromOffset(10, 6), true,
		{ TextSize = 14 })
	E.sonido.Activated:Connect(function()
		llamar(Pantalla.alUsar, "sonido")
	end)

	-- Bottom: the help line over the action row.
	E.acciones = vacio(gui, "Acciones", UDim2.fromOffset(1270, 70), UDim2.new(0.5, 0, 1, -8), Vector2.new(0.5, 1))
	nuevo("UIListLayout", E.acciones, { Padding = UDim.new(0, 5) })
	for i, a in Pantalla.Acciones do
		local b = placa("TextButton", E.acciones, a.id, UDim2.fromOffset(97, 70), nil, true,
			{ TextSize = 12, LayoutOrder = i, Visible = false })
		if a.id == "ataque" then
			-- The attack repeats while held: main.client starts it here and stops it on release.
			b.InputBegan:Connect(function(entrada)
				local tipo = entrada.UserInputType
				if tipo == Enum.UserInputType.MouseButton1 or tipo == Enum.UserInputType.Touch then
					llamar(Pantalla.alMantener, entrada)
				end
			end)
		else
			b.Activated:Connect(function()
				llamar(Pantalla.alUsar, a.id)
			end)
		end
		Pantalla.botones[a.id] = b
	end
	E.ayuda = placa("TextLabel", gui, "Ayuda", UDim2.fromOffset(720, 24), UDim2.new(0.5, 0, 1, -84), true,
		{ AnchorPoint = Vector2.new(0.5, 1), TextSize = 13, BackgroundTransparency = 0.2 })

	-- Notices, announcements, the announcer's line and the lava warning.
	E.aviso = placa("TextLabel", gui, "Aviso", UDim2.fromOffset(300, 28), UDim2.new(1, -10, 0, 112), true,
		{ AnchorPoint = Vector2.new(1, 0), BackgroundColor3 = ROJO_AVISO, TextSize = 14, Visible = false })
	E.anuncio = placa("TextLabel", gui, "Anuncio", UDim2.fromOffset(520, 50), UDim2.new(0.5, 0, 0.36, 0), true,
		{ AnchorPoint = Vector2.new(0.5, 0.5), TextSize = 19, Visible = false, BackgroundTransparency = 0.1 })
	E.subtitulo = placa("TextLabel", gui, "Subtitulo", UDim2.fromOffset(420, 40), UDim2.new(0, 10, 1, -118), true,
		{ AnchorPoint = Vector2.new(0, 1), TextColor3 = TIBIO, TextSize = 14, Visible = false, BackgroundTransparency = 0.2 })
	E.lava = placa("TextLabel", gui, "Lava", UDim2.fromOffset(440, 36), UDim2.new(0.5, 0, 0.74, 0), true,
		{ AnchorPoint = Vector2.new(0.5, 0.5), BackgroundColor3 = ROJO_LAVA, TextSize = 17, Visible = false })

	-- The ship's sight, on a full-screen interface of its own so the cross is at the exact centre.
	mira = nuevo("ScreenGui", pg, { Name = "Mira", ResetOnSpawn = false, IgnoreGuiInset = true, Enabled = false })
	local cruz = vacio(mira, "Cruz", UDim2.fromOffset(44, 44), UDim2.fromScale(0.5, 0.5), Vector2.new(0.5, 0.5))
	E.trazos = {}
	for i, t in {
		{ 16, 2, 0, 0.5, 0, 0.5 },
		{ 16, 2, 1, 0.5, 1, 0.5 },
		{ 2, 16, 0.5, 0, 0.5, 0 },
		{ 2, 16, 0.5, 1, 0.5, 1 },
		{ 4, 4, 0.5, 0.5, 0.5, 0.5 },
	} do
		E.trazos[i] = nuevo("Frame", cruz, {
			Name = i == 5 and "Punto" or "Trazo" .. i,
			BorderSizePixel = 0,
			BackgroundColor3 = BLANCO,
			Size = UDim2.fromOffset(t[1], t[2]),
			Position = UDim2.fromScale(t[3], t[4]),
			AnchorPoint = Vector2.new(t[5], t[6]),
		})
	end
	E.miraTexto = nuevo("TextLabel", mira, {
		Name = "Texto",
		BackgroundTransparency = 1,
		Size = UDim2.fromOffset(520, 26),
		Position = UDim2.new(0.5, 0, 0.5, 30),
		AnchorPoint = Vector2.new(0.5, 0),
		Font = Enum.Font.GothamBold,
		TextSize = 18,
		TextColor3 = BLANCO,
		TextStrokeTransparency = 0.4,
		Text = "",
	})
	return E
end

---------------------------------------------------------------------------------------------
-- Reading the robots

local function tipoDe(modelo)
	local id = modelo and modelo:GetAttribute("Zelan")
	return Zevozuv.PorId[id] or Zevozuv.Lista[1]
end

local function at(o, nombre, otro)
	local v = o and o:GetAttribute(nombre)
	if v == nil then
		return otro
	end
	return v
end

local function desde(o, nombre, recarga, t)
	local v = at(o, nombre, nil)
	if type(v) ~= "number" then
		return 0
	end
	return v + recarga - t
end

local function hasta(o, nombre, t)
	local v = at(o, nombre, nil)
	if type(v) ~= "number" then
		return 0
	end
	return v - t
end

local function tengo(d, rol)
	return d.modelo ~= nil and d.modelo:GetAttribute("Rol" .. rol) == Players.LocalPlayer.UserId
end

local function quienLleva(d, rol)
	return d.modelo and d.modelo:GetAttribute("Rol" .. rol.id)
end

-- The class of a zord: its animal's.
local function claseDe(u)
	local animal = Config.Roles[at(u, "Animal", 0)]
	local z = animal and Config.Zords[animal.id]
	return z and z[4] or "terrestre"
end

local function posicion(v)
	if type(v) == "vector" then
		return v
	elseif type(v) == "table" and type(v.Position) == "vector" then
		return v.Position
	end
	return nil
end

local function vivo(u)
	return u ~= nil and at(u, "Vida", 0) > 0
end

---------------------------------------------------------------------------------------------
-- Top bar

local function mostrarTitulo(d)
	local f = d.fase
	local texto
	if f == "espera" and d.resta ~= nil then
		texto = "LA PELEA EMPIEZA EN"
	else
		local datos = Config.Fases[f]
		texto = datos and datos.nombre or ""
	end
	if d.resta ~= nil then
		local s = math.max(0, math.floor(d.resta))
		texto ..= string.format("  %d:%02d", s // 60, s % 60)
	end
	poner(E.titulo, "Text", texto)
end

local function mostrarBarras(d)
	local puntos = d.puntos or { 0, 0 }
	local total = (puntos[1] or 0) + (puntos[2] or 0)
	for i = 1, 2 do
		local barra = E.barras[i]
		local equipo = Config.Equipos[i]
		local parte, texto
		if temprana(d.fase) then
			local p = puntos[i] or 0
			parte = if total > 0 then p / total else 0.5
			texto = `{equipo.id}: {p} puntos`
		else
			local r = d.robots and d.robots[i]
			local vida = at(r, "Vida", 0)
			local maxima = at(r, "VidaMax", 0)
			parte = if maxima > 0 then vida / maxima else 0
			local t = tipoDe(r)
			texto = `{t.icono} {t.nombre} ({equipo.id}): {vida}`
		end
		parte = math.clamp(parte, 0, 1)
		local s = barra.relleno.Size
		if s[1] ~= parte then
			barra.relleno.Size = UDim2.fromScale(parte, 1)
		end
		poner(barra.texto, "Text", texto)
	end
end

local function mostrarTarjetas(d)
	local visibles = not temprana(d.fase) and d.fase ~= nil
	ver(E.tarjetas, visibles)
	if not visibles then
		return
	end
	local yo = Players.LocalPlayer.UserId
	local enPelea = d.fase == "robots"
	for n, rol in Config.Roles do
		local tarjeta = E.tarjeta[rol.id]
		local b = tarjeta.boton
		local quien = quienLleva(d, rol)
		local carga = at(d.modelo, "Carga_" .. rol.id, 0)
		local lleno = carga >= 100
		local segunda
		local fondo, letra = FONDO, BLANCO
		if quien == yo then
			if enPelea then
				segunda = rol.habilidad
				if lleno then
					segunda ..= if d.esTactil then " [toca]" else ` [{n}]`
				end
			else
				segunda = "Tú"
			end
			fondo = if enPelea and lleno then ORO else VERDE
		elseif quien ~= nil then
			segunda = Pantalla.nombreDe(quien) or "Un rival"
			fondo = TENUE
		else
			segunda = "🤖 " .. (Config.nombreBot(d.numero or 1, n) or "Bot")
			letra = GRIS
		end
		poner(b, "Text", `{rol.icono} {rol.nombre}\n{segunda}`)
		poner(b, "BackgroundColor3", fondo)
		poner(b, "TextColor3", letra)
		ver(tarjeta.carga, enPelea)
		if enPelea then
			local parte = math.clamp(carga / 100, 0, 1)
			if tarjeta.carga.Size[1] ~= parte then
				tarjeta.carga.Size = UDim2.new(parte, 0, 0, 4)
			end
		end
	end
end

---------------------------------------------------------------------------------------------
-- Choosers

local function mostrarVotos(d)
	local si = d.fase == "espera"
	ver(E.votos, si)
	if not si then
		return
	end
	for _, n in Config.Tamanos do
		local b = E.voto[n]
		local votos = d.votos and d.votos[n] or 0
		poner(b, "Text", `{Config.Formatos[n].nombre}\n{votos} votos`)
		poner(b, "BackgroundColor3", if d.formato == n then VERDE else FONDO)
	end
	local nivel = Config.Bots.Niveles[d.bots or Config.Bots.Nivel] or Config.Bots.Niveles[Config.Bots.Nivel]
	poner(E.bots, "Text", `🤖 Bots: {nivel.nombre}\ntoca para cambiar`)
end

local function conTecla(texto, tecla, cola)
	if tecla ~= nil then
		return texto .. `  ·  [{tecla}] {cola}`
	end
	return texto
end

local function mostrarArmeria(d)
	local si = d.sentado ~= nil
		and (d.fase == "espera" or (d.fase == "tanques" and not vivo(d.unidad) and d.duelo == nil))
	ver(E.armeria, si)
	if not si then
		return
	end
	local ajenas = d.ajenas or {}
	for _, a in Armas.Lista do
		local b = E.arma[a.id]
		local texto = `{a.icono} {a.nombre}`
		local fondo, letra = TENUE, BLANCO
		if a.id == d.arma then
			fondo = VERDE
		elseif ajenas[a.id] ~= nil then
			texto ..= "\n" .. ajenas[a.id]
			fondo, letra = FONDO, GRIS
		end
		poner(b, "Text", texto)
		poner(b, "BackgroundColor3", fondo)
		poner(b, "TextColor3", letra)
	end
	local a = Armas.PorId[d.arma] or Armas.Lista[1]
	local texto = `{a.texto}  ·  Especial: {a.especial.nombre}  ·  En el robot final: {a.robot.texto}`
	poner(E.armaTexto, "Text", conTecla(texto, d.teclas and d.teclas.otraArma, "siguiente"))
end

local function mostrarHangar(d)
	local si = d.sentado ~= nil and d.fase == "espera"
	ver(E.hangar, si)
	if not si then
		return
	end
	local actual = at(d.modelo, "Zelan", nil)
	local rival = d.robots and d.numero and d.robots[3 - d.numero]
	local suyo = at(rival, "Zelan", nil)
	local votos = d.votosZelan or {}
	for _, t in Zevozuv.Lista do
		local b = E.robot[t.id]
		local segunda
		local fondo, letra = FONDO, BLANCO
		local n = votos[t.id] or 0
		if t.id == suyo then
			segunda = "del rival"
			letra = GRIS
		elseif n > 0 then
			segunda = `{n} {if n == 1 then "voto" else "votos"}`
		elseif t.id == actual then
			segunda = "por sorteo"
		end
		if t.id == actual then
			fondo = VERDE
		elseif t.id == d.zelan then
			fondo = TENUE
		end
		poner(b, "Text", if segunda then `{t.icono} {t.nombre}\n{segunda}` else `{t.icono} {t.nombre}`)
		poner(b, "BackgroundColor3", fondo)
		poner(b, "TextColor3", letra)
	end
	local z = Zevozuv.PorId[actual] or Zevozuv.Lista[1]
	local texto = `Robot final: {z.texto}  ·  {z.tecnica.nombre}: {z.tecnica.texto}`
	poner(E.robotTexto, "Text", conTecla(texto, d.teclas and d.teclas.otroZelan, "siguiente"))
end

local function mostrarTaller(d)
	local si = d.fase == "robots" and d.modelo ~= nil
	ver(E.taller, si)
	if not si then
		return
	end
	local r = d.modelo
	local lineas = { Config.mayusculas(tipoDe(r).nombre) }
	for _, p in Config.Partes do
		local n = at(r, "Parte_" .. p.id, 100)
		local rota = at(r, "Rota_" .. p.id, false) == true
		local color = if rota then "#ff6450" elseif n < 100 then "#ffcd46" else "#8ce6a0"
		local valor = if rota then `ROTO {n} %` else `{n} %`
		table.insert(lineas, `<font color="{color}">{p.nombre}: {valor}</font>`)
	end
	local t = ahora()
	local corriendo = {}
	for nombre, texto in EFECTOS do
		local fin = at(r, "Ef_" .. nombre, nil)
		if type(fin) == "number" and fin > t then
			table.insert(corriendo, { texto = texto, falta = fin - t })
		end
	end
	table.sort(corriendo, function(a, b)
		return a.texto < b.texto
	end)
	for i = 1, math.min(2, #corriendo) do
		local e = corriendo[i]
		table.insert(lineas, `{e.texto} {math.ceil(e.falta)}`)
	end
	poner(E.taller, "Text", table.concat(lineas, "\n"))
end

local function mostrarSonido(d)
	local si = type(d.sonido) == "string"
	ver(E.sonido, si)
	if si then
		local tecla = d.teclas and d.teclas.sonido
		poner(E.sonido, "Text", if tecla then `{d.sonido} [{tecla}]` else d.sonido)
	end
end

---------------------------------------------------------------------------------------------
-- Action buttons

-- Texts, status lines and colours of each visible button; nil hides it. Returns the text,
-- the status (or nil) and the background colour.
local function boton(a, d, c)
	local id = a.id
	local t = c.t
	local r = d.modelo
	local u = d.unidad
	local tipoU = c.tipoU
	local zelan = c.zelan

	if a.tipo == "duelo" then
		if c.duelando then
			return a.texto
		end
		return nil
	end
	if a.tipo == "cabeza" then
		if not d.cabeza or c.duelando then
			return nil
		end
		local listo = reloj(hasta(r, "Listo_" .. id, t))
		if id == "armaLider" then
			local arma = Config.ArmaLiderPorId[at(r, "ArmaLider", "")]
			if arma == nil then
				return nil
			end
			return `{arma.icono} {arma.nombre}`, listo
		elseif id == "quitarVirus" then
			local n = at(r, "Virus", 0)
			if d.aPie or n <= 0 then
				return nil
			end
			return a.texto, `{n} en el puente`
		elseif id == "volverSilla" then
			return if d.aPie then a.texto else nil
		end
		if d.aPie then
			return nil
		end
		if id == "repararChatarra" then
			return a.texto, `{at(r, "Chatarra", 0)} piezas · {listo}`
		end
		return a.texto, listo
	end
	if a.tipo == "unidad" then
		if not (d.sentado ~= nil and c.enVehiculo) then
			return nil
		end
		local chatarrero = tipoU == "chatarrero"
		if chatarrero then
			if id == "ataque" then
				return "⚡ Chispazo", reloj(hasta(u, "ListoChispa", t))
			elseif id == "especial" then
				return "🧲 Imán", reloj(hasta(u, "ListoIman", t))
			elseif id == "impulso" then
				return "💨 Turbo", reloj(desde(u, "Impulso", Config.Chatarrero.RecargaImpulso, t))
			end
			return nil
		end
		local comodin = at(u, "Equipo", 0) == 3
		local arma = Armas.PorId[at(u, "Arma", "")] or Armas.Lista[1]
		if id == "ataque" then
			if tipoU == "zord" then
				return Config.Clases[claseDe(u)].golpe
			elseif tipoU == "caza" then
				return "🔫 Cañones"
			end
			return `{arma.icono} {arma.nombre}`
		elseif id == "impulso" then
			local texto, recarga = "💨 Turbo", Config.Tanque.RecargaImpulso
			if tipoU == "zord" then
				texto, recarga = "💥 Embestida", Config.Zord.RecargaImpulso
			elseif tipoU == "caza" then
				texto, recarga = "🚀 Turbo", Config.Caza.RecargaImpulso
			end
			return texto, reloj(desde(u, "Impulso", recarga, t))
		elseif id == "especial" then
			if tipoU == "caza" then
				return "📺 Interferir", reloj(hasta(u, "Especial", t))
			end
			local furia = at(u, "Furia", 0)
			local estado = reloj(hasta(u, "Especial", t))
			if furia >= 100 then
				return `🌟 FURIA: {arma.especial.nombre}`, estado, ORO
			end
			if tipoU == "zord" then
				estado ..= ` · furia {furia}`
			end
			return `{arma.icono} {arma.especial.nombre}`, estado
		elseif id == "salto" then
			if tipoU == "caza" then
				if at(u, "Carga", false) ~= true then
					return nil
				end
				return "💣 Barril", reloj(hasta(u, "ListoSalto", t)), ORO
			elseif tipoU ~= "zord" then
				return nil
			end
			if comodin then
				return "👻 Fantasma", reloj(hasta(u, "ListoSalto", t))
			end
			local clase = claseDe(u)
			if clase == "aereo" then
				local texto = if at(u, "Volando", false) == true then "🛬 Aterrizar" else Config.Clases.aereo.salto
				return texto, `energía {at(u, "Energia", 0)}`
			end
			return Config.Clases[clase].salto, reloj(hasta(u, "ListoSalto", t))
		elseif id == "guardia" then
			if comodin then
				return "🃏 Disfraz", reloj(hasta(u, "ListoGuardia", t))
			elseif tipoU == "tanque" then
				return nil
			elseif tipoU == "caza" then
				return "🌀 Esquivar", reloj(desde(u, "Esquiva", Config.Caza.RecargaEsquiva, t))
			end
			local clase = claseDe(u)
			if clase == "aereo" and at(u, "Volando", false) == true then
				return "☄️ Picada", reloj(desde(u, "Picada", Config.Clases.aereo.Picada.recarga, t))
			end
			return Config.Clases[clase].guardia, reloj(hasta(u, "ListoGuardia", t))
		elseif id == "apoyo" then
			if at(u, "Lider", false) ~= true then
				return nil
			end
			return if tipoU == "caza" then "🔧 Reparar robot" else a.texto, reloj(hasta(u, "ListoApoyo", t))
		elseif id == "elegir" then
			if not (tipoU == "zord" and d.fase == "robots") then
				return nil
			end
			local p = Config.Partes[at(u, "Blanco", 1)]
			return a.texto, p and p.nombre or nil
		elseif id == "otraNave" then
			if d.fase == "robots" and d.naveLibre and at(u, "Lider", false) ~= true then
				return a.texto
			end
			return nil
		end
		return nil
	end

	local maneja = c.maneja
	if a.tipo == "rol" and id ~= "desacoplar" then
		if not (maneja and tengo(d, a.rol)) then
			return nil
		end
		if id == "golpeI" or id == "golpeD" then
			local golpe = if id == "golpeI" then zelan.I else zelan.D
			local brazo = if id == "golpeI" then "brazoI" else "brazoD"
			local estado = if at(r, "Rota_" .. brazo, false) == true
				then "ROTO"
				else reloj(desde(r, if id == "golpeI" then "GolpeI" else "GolpeD", golpe.recarga, t))
			return `{golpe.icono} {golpe.nombre}`, estado
		elseif id == "tecnica" then
			local falta = hasta(r, "ListaTecnica", t)
			local texto = `{zelan.tecnica.icono} {zelan.tecnica.nombre}`
			if falta > 0 then
				return texto, reloj(falta)
			end
			if d.fase == "robots" and c.distancia ~= nil and c.distancia > zelan.tecnica.alcance * c.escala then
				return texto, "acércate"
			end
			return texto, "listo", ORO
		elseif id == "misiles" then
			if at(r, "Rota_lanzadores", false) == true then
				return a.texto, "ROTO"
			end
			return a.texto, reloj(desde(r, "Salva", at(r, "RecargaSalva", Config.Robot.RecargaSalva), t))
		elseif id == "escudo" then
			if at(r, "Rota_escudo", false) == true then
				return a.texto, "ROTO"
			end
			return a.texto, `{at(r, "Bateria", 0)} %`, if at(r, "Escudo", false) == true then VERDE else nil
		elseif id == "energia" then
			return a.texto, Config.Energias[at(r, "Energia", 1)]
		elseif id == "escaneo" then
			return a.texto, reloj(desde(r, "Escaneo", 8, t))
		elseif id == "orden" then
			local o = Config.Ordenes[at(r, "Orden", 1)]
			return a.texto, o and o.texto or nil
		end
		return a.texto
	end
	if id == "otraClase" then
		if not d.puedeClase then
			return nil
		end
		local clase = Config.Clases[d.clase] or Config.Clases.terrestre
		return `Zord: {clase.icono} {clase.nombre}`
	elseif id == "subir" then
		if d.fase ~= "robots" or d.sentado == nil or c.duelando or d.revancha or tipoU == "chatarrero" then
			return nil
		end
		if c.lider and d.etapa ~= nil and d.etapa ~= "naves" then
			return nil
		end
		if c.enVehiculo then
			return "🤖 Volver al robot"
		elseif not d.naveLibre then
			return nil
		elseif c.lider then
			return "👑 Salir en tu nave", nil, ORO
		end
		return "🚀 Subir a una nave", nil, ORO
	elseif id == "armaRobot" then
		if not (maneja and d.fase == "robots") then
			return nil
		end
		local yo = Players.LocalPlayer.UserId
		local mia = Armas.PorId[at(r, "Arma_" .. yo, "")]
		if mia == nil then
			return "🧰 Tomar un arma"
		end
		return `{mia.icono} {mia.robot.texto}`, reloj(hasta(r, "ArmaLista_" .. yo, t))
	elseif id == "agarrar" then
		if not (maneja and d.botin ~= nil) then
			return nil
		end
		return a.texto, d.botin.nombre, ORO
	elseif id == "desacoplar" then
		if maneja and tengo(d, "Capitan") and at(r, "Desacople", nil) == "listo" then
			return a.texto, nil, ORO
		end
		return nil
	elseif id == "libres" then
		return if maneja and c.hayLibre then a.texto else nil
	elseif id == "levantarse" then
		if d.sentado == nil or (c.lider and d.fase ~= "espera") then
			return nil
		end
		return a.texto
	elseif id == "vista" then
		if d.sentado == nil then
			return nil
		end
		return a.texto, d.vista
	end
	return nil
end

local visibles = {} -- scratch: the buttons shown this refresh

local function mostrarAcciones(d)
	local t = ahora()
	local u = d.unidad
	local c = {
		t = t,
		tipoU = u and at(u, "Tipo", nil),
		enVehiculo = vivo(u),
		duelando = d.duelo ~= nil,
		lider = d.sentado == "Capitan",
		zelan = tipoDe(d.modelo),
		escala = (Config.Formatos[d.formato or 4] or Config.Formatos[4]).escala,
	}
	c.maneja = d.sentado ~= nil and not c.enVehiculo and (d.fase == "espera" or d.fase == "robots")
		and not c.duelando
	c.hayLibre = false
	for _, rol in Config.Roles do
		if quienLleva(d, rol) == nil then
			c.hayLibre = true
			break
		end
	end
	local mio, otro = d.modelo, d.robots and d.numero and d.robots[3 - d.numero]
	local l1, l2 = posicion(at(mio, "Lugar", nil)), posicion(at(otro, "Lugar", nil))
	if l1 and l2 then
		c.distancia = (l1 - l2).Magnitude
	end

	local n = 0
	for _, a in Pantalla.Acciones do
		local b = Pantalla.botones[a.id]
		local texto, estado, color = boton(a, d, c)
		if texto == nil then
			ver(b, false)
		else
			n += 1
			visibles[n] = b
			local tecla = d.teclas and d.teclas[a.id]
			local lineas = texto
			if estado ~= nil then
				lineas ..= "\n" .. estado
			end
			if tecla ~= nil then
				lineas ..= `\n[{tecla}]`
			end
			poner(b, "Text", lineas)
			poner(b, "BackgroundColor3", color or FONDO)
			ver(b, true)
		end
	end
	if n > 0 then
		local ancho = math.min(97, math.floor(1265 / n - 5))
		for i = 1, n do
			tamano(visibles[i], ancho, 70)
			visibles[i] = nil
		end
	end
	Pantalla.visibles = n
end

---------------------------------------------------------------------------------------------
-- The help line

local function mover(d, u)
	local tipoU = at(u, "Tipo", nil)
	if tipoU == "caza" and d.fase == "robots" then
		if d.esTactil then
			return "la palanca: vas hacia la mira. Arrastra para apuntar"
		elseif d.modo == "mando" then
			return "las palancas: vas hacia la mira"
		end
		return "W: vas hacia la mira del ratón"
	end
	return if d.esTactil then "la palanca" else "WASD o la palanca"
end

local ZONA = {
	[0] = "⚪ La zona de energía está libre: entra en el círculo",
	[3] = "🟡 Zona disputada: saquen a los rivales",
}

local function meta(d, u)
	local t = ahora()
	if at(u, "Aturdido", 0) > t then
		return "💫 Aturdido"
	elseif at(u, "Quema", 0) > t then
		return "🔥 Te quemas"
	elseif at(u, "Lento", 0) > t then
		return "🐌 Lento"
	end
	if d.comodin ~= nil then
		return d.comodin
	elseif at(u, "Equipo", 0) == 3 then
		return "🃏 Eres el comodín: ataca a los dos equipos y no dejes que te eliminen"
	end
	if d.zona ~= nil then
		local dueno = d.zona.Y
		if dueno == d.numero then
			return "🟢 La zona de energía es suya: ¡defiéndanla!"
		elseif ZONA[dueno] then
			return ZONA[dueno]
		end
		return "🔴 El rival tiene la zona de energía: ¡quítensela!"
	end
	if d.fase == "robots" then
		local tipoU = at(u, "Tipo", nil)
		if tipoU == "tanque" then
			return "Rómpele las piernas al robot rival"
		elseif tipoU == "zord" then
			return "Elige una parte y destrúyela"
		elseif tipoU == "caza" then
			if at(u, "Carga", false) == true then
				return "Suelta el barril contra la zona que quieras romper"
			end
			return "Dispara a la zona que quieras romper, o pasa bajo por un barril"
		end
	end
	local datos = Config.Fases[d.fase]
	return datos and datos.meta or ""
end

local function ayuda(d)
	local u = d.unidad
	local r = d.modelo
	if d.duelo ~= nil then
		local texto = `DUELO LÁSER  ·  Derribos {d.duelo[1] or 0} - {d.duelo[2] or 0} (gana quien llegue a {Config.Duelo.Gana})  ·  Tu vida: {d.duelo.vida or 0}`
		if d.duelo.montado then
			return texto .. "  ·  🤖 ¡Montas el Zelancito!"
		end
		return texto .. "  ·  Apunta con la cámara"
	end
	if d.aPie then
		return "🐛 Toca los virus verdes del puente para quitarlos (" .. at(r, "Virus", 0) .. " quedan)"
	end
	if vivo(u) and at(u, "Tipo", nil) == "chatarrero" then
		local e = d.entregadas or { 0, 0 }
		return "🔩 DESGUACE  ·  Llevas " .. at(u, "Carga", 0) .. `/{Config.Chatarra.Carga}  ·  Pisa la chatarra y llévala a los pies de tu robot  ·  Entregadas {e[1] or 0} - {e[2] or 0}`
	end
	if d.cabeza then
		local texto = "👑 En la cabeza del robot: rayo de los ojos, drones, reparar con chatarra"
		local arma = Config.ArmaLiderPorId[at(r, "ArmaLider", "")]
		if arma then
			texto ..= ", " .. arma.nombre
		end
		if at(r, "Virus", 0) > 0 then
			texto ..= "  ·  🐛 ¡Hay virus en el puente!"
		end
		return texto
	end
	if d.sentado == nil then
		return "Acércate a un puesto y siéntate para jugar"
	end
	if vivo(u) then
		return `Vida {u:GetAttribute("Vida")}  ·  Maneja con {mover(d, u)}  ·  {meta(d, u)}`
	end
	if temprana(d.fase) then
		if u ~= nil and d.fase == "tanques" then
			return "Te derribaron: puedes cambiar de arma antes de volver"
		elseif u ~= nil then
			return "Te derribaron: puedes cambiar de clase de zord antes de volver"
		end
		return "Este modo ya está lleno: entras en la pelea final"
	end
	if d.fase == "fusion" or d.fase == "fin" then
		local datos = Config.Fases[d.fase]
		return datos and datos.meta or "En un momento empieza otra pelea"
	end
	if d.botin ~= nil then
		return `{d.botin.icono} {d.botin.nombre} al alcance: {d.botin.texto}`
	end
	if tengo(d, "Piloto") then
		local texto = (if d.fase == "robots" then "🦿 TÚ MUEVES EL ROBOT con " else "Mueve el robot con ")
			.. mover(d, nil)
		if d.fase == "espera" then
			return texto .. "  ·  Práctica: todavía no hay daño"
		end
		return texto .. "  ·  Acércate al botín para que lo agarren"
	end
	if d.fase == "robots" then
		local piloto = at(r, "RolPiloto", nil)
		local nombre = piloto and Pantalla.nombreDe(piloto) or "Un bot"
		return "🦿 " .. nombre .. " mueve el robot  ·  Tus habilidades se cargan en las tarjetas de arriba"
	elseif d.fase == "espera" then
		local c = Config.Clases[d.clase] or Config.Clases.terrestre
		return `Elige arma, robot final y clase de zord  ·  {c.icono} {c.nombre}: {c.texto}`
	end
	return "Toca un rol de un bot para llevarlo tú también"
end

---------------------------------------------------------------------------------------------
-- Calls from main.client

function Pantalla.nombreDe(id)
	if type(id) ~= "number" or id <= 0 then
		return nil
	end
	local p = Players:GetPlayerByUserId(id)
	return p and p.DisplayName or nil
end

function Pantalla.mostrar(d)
	construir()
	Pantalla.ultimo = d
	mostrarTitulo(d)
	mostrarBarras(d)
	mostrarTarjetas(d)
	mostrarVotos(d)
	mostrarArmeria(d)
	mostrarHangar(d)
	mostrarTaller(d)
	mostrarSonido(d)
	mostrarAcciones(d)
	poner(E.ayuda, "Text", ayuda(d))
end

-- A small notice for 2.5 s; a newer one replaces it and only the newest one's timer hides it.
function Pantalla.avisar(texto)
	construir()
	avisoN += 1
	local n = avisoN
	E.aviso.Text = tostring(texto)
	E.aviso.Visible = true
	task.delay(AVISO_DURA, function()
		if avisoN == n then
			E.aviso.Visible = false
		end
	end)
end

function Pantalla.anunciar(texto, color, segundos)
	construir()
	anuncioN += 1
	local n = anuncioN
	E.anuncio.Text = tostring(texto)
	E.anuncio.TextColor3 = color or BLANCO
	E.anuncio.Visible = true
	task.delay(math.min(tonumber(segundos) or 3, ANUNCIO_MAXIMO), function()
		if anuncioN == n then
			E.anuncio.Visible = false
		end
	end)
end

function Pantalla.subtitular(texto)
	construir()
	subtituloN += 1
	local n = subtituloN
	E.subtitulo.Text = "🎙️ " .. tostring(texto)
	E.subtitulo.Visible = true
	task.delay(SUBTITULO_DURA, function()
		if subtituloN == n then
			E.subtitulo.Visible = false
		end
	end)
end

-- p: nil when safe, else { hunde = seconds left while warning, flecha }.
function Pantalla.lava(p)
	construir()
	if p == nil then
		ver(E.lava, false)
		return
	end
	local texto
	if type(p.hunde) == "number" then
		texto = string.format("⚠️ SE HUNDE EN %.1f  ·  verde: %s", p.hunde, tostring(p.flecha or ""))
	else
		texto = `🔥 ¡LAVA!  ·  Salta o embiste: {p.flecha or ""}`
	end
	poner(E.lava, "Text", texto)
	ver(E.lava, true)
end

-- m: nil, or { texto, color } of the ship's sight.
function Pantalla.mira(m)
	construir()
	if m == nil then
		poner(mira, "Enabled", false)
		return
	end
	local color = m.color or m[2] or BLANCO
	for _, trazo in E.trazos do
		poner(trazo, "BackgroundColor3", color)
	end
	poner(E.miraTexto, "TextColor3", color)
	poner(E.miraTexto, "Text", m.texto or m[1] or "")
	poner(mira, "Enabled", true)
end

-- Grey stripes over the whole view, shuffled every 0.07 s while the signal is jammed.
function Pantalla.interferir(activo, t)
	construir()
	ver(E.interferencia, activo)
	if not activo then
		return
	end
	t = t or ahora()
	if t - ultimaRaya < 0.07 and t >= ultimaRaya then
		return
	end
	ultimaRaya = t
	for _, raya in E.rayas do
		local gris = azar:NextNumber(0.25, 0.8)
		raya.Size = UDim2.fromScale(azar:NextNumber(0.5, 1.5), azar:NextNumber(0.02, 0.12))
		raya.Position = UDim2.fromScale(azar:NextNumber(-0.5, 1), azar:NextNumber(0, 1))
		raya.BackgroundColor3 = Color3.new(gris, gris, gris)
		raya.BackgroundTransparency = azar:NextNumber(0.1, 0.5)
	end
end

-- The interface's root objects, for the tests.
function Pantalla.elementos()
	return construir()
end

return Pantalla
